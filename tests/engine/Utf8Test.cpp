/*
 * Runs a table of well-formed and malformed byte strings through the UTF-8 check and the escaping
 * function, which have to agree on what is valid.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.hpp"

namespace {

TEST(Utf8, TellsWellFormedTextFromBytesThatOnlyLookLikeIt) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        // Valid text comes back unchanged. Otherwise each bad byte turns into a backslash, an x
        // and two capital hex digits, while good characters around it stay, as the z after 0x80
        // does.
        const char* escaped;
    };
    const Case cases[] = {
        {"ASCII", "Level 12", true, "Level 12"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\x89", true,
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\x89"},
        {"empty", "", true, ""},
        {"a lone 0xff", "a\xff", false, "a\\xFF"},
        {"a stray continuation byte", "\x80z", false, "\\x80z"},
        {"a sequence cut short", "x\xe2\x82", false, "x\\xE2\\x82"},
        {"an overlong slash", "\xc0\xaf", false, "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xe0\x80\xaf", false, "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xed\xa0\x80", false, "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(engine::EscapeInvalidUtf8(c.text), c.escaped);
    }
}

}  // namespace
