/*
 * Passes the tag to the page's Module.onLanguage, if there is one.
 */
#include "engine/platform/web/PageLanguage.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, flasksort_page_language, (const char* tag), {
    if (typeof Module["onLanguage"] === "function") {
        // UTF8ToString makes a JavaScript copy, so the page may keep it.
        Module["onLanguage"](UTF8ToString(tag));
    }
});
// clang-format on

namespace engine {

void TellPageLanguage(const std::string& tag) {
    flasksort_page_language(tag.c_str());
}

}  // namespace engine
