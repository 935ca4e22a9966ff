#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/Board.hpp"
#include "game/levels/CanonicalForm.hpp"

namespace {

TEST(CanonicalForm, IsSharedExactlyByLevelsAlikeButForColoursAndFlaskOrder) {
    const Board level = {"abca", "bcab", "cabc", "", ""};
    struct Case {
        const char* what;
        Board other;
        bool same;
    };
    const Case cases[] = {
        {"itself", level, true},
        {"colours renamed", {"xyzx", "yzxy", "zxyz", "", ""}, true},
        {"colours swapped", {"bacb", "acba", "cbac", "", ""}, true},
        {"flasks reordered", {"", "cabc", "abca", "", "bcab"}, true},
        {"both at once", {"", "acba", "", "bacb", "cbac"}, true},
        {"one ball moved", {"abc", "bcab", "cabc", "a", ""}, false},
        {"two balls swapped", {"bbca", "acab", "cabc", "", ""}, false},
        {"a flask turned over", {"acba", "bcab", "cabc", "", ""}, false},
        {"an empty flask more", {"abca", "bcab", "cabc", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CanonicalForm(c.other) == CanonicalForm(level), c.same);
    }
    // Every colour sits once at each height and every flask holds all four, so no colour stands
    // out until one is set apart: two such boards that are not alike, and one that is.
    const Board square = {"abcd", "badc", "cdab", "dcba"};
    EXPECT_NE(CanonicalForm(square), CanonicalForm({"abcd", "badc", "cdba", "dcab"}));
    EXPECT_EQ(CanonicalForm(square), CanonicalForm({"cdab", "dcba", "abcd", "badc"}));
    EXPECT_EQ(CanonicalForm(square), CanonicalForm({"badc", "abcd", "dcba", "cdab"}));
}

}  // namespace
