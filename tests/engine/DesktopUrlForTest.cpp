/*
 * Runs DesktopUrlFor over links that open, as they are or rewritten, and over links it refuses by
 * returning an empty string.
 */
#include <gtest/gtest.h>

#include "engine/app/DesktopUrlFor.hpp"

namespace {

// A market link is rewritten only when a plain, non-empty id is all it carries, so &referrer=x
// refuses it. A web address needs something after the scheme and no space or newline.
TEST(RateStoreLinkTest, ADesktopOpensWebAddressesAndTheStoresPageForItsLinkOnly) {
    struct Case {
        const char* url;
        const char* opened;
    } cases[] = {
        {"market://details?id=com.zolvan.flasksort",
         "https://play.google.com/store/apps/details?id=com.zolvan.flasksort"},
        {"https://example.com/page?a=1", "https://example.com/page?a=1"},
        {"http://example.com", "http://example.com"},
        {"market://details?id=", ""},
        {"market://details?id=com.game&referrer=x", ""},
        {"market://search?q=flasks", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\n--help", ""},
        {"-https://example.com", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DesktopUrlFor(c.url), c.opened) << c.url;
    }
}

}  // namespace
