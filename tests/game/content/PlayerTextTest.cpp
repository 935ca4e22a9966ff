/*
 * Checks that numbered places in a pattern are filled from the arguments, and that a place without
 * an argument stays as written.
 */
#include "game/content/PlayerText.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PlayerTextTest, FillsNumberedPlacesInAnyOrderAndLeavesTheRestAsWritten) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> args;
        const char* want;
    };
    // A doubled opening brace stands for one brace, so "{{0}" gives "{0}" and takes no argument.
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"{1} from {0}", {"a", "b"}, "b from a"},
        {"{0}{0}", {"x"}, "xx"},
        {"missing {1}", {"a"}, "missing {1}"},
        {"open {0", {"a"}, "open {0"},
        {"{{0}", {"a"}, "{0}"},
        {"{}", {"a"}, "{}"},
        {"{99999}", {"a"}, "{99999}"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::FillPlaces(c.pattern, c.args), c.want) << c.pattern;
    }
    EXPECT_EQ(game::PlayerText("level.title", "Level {0}", {"3"}), "Level 3");
}

}  // namespace
