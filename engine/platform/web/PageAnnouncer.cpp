/*
 * Passes a C++ string to the page's Module.onAnnounce as a JavaScript string; without that
 * function the call does nothing.
 */
#include "engine/platform/web/PageAnnouncer.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, flasksort_announce, (const char* text), {
    if (typeof Module["onAnnounce"] === "function") {
        Module["onAnnounce"](UTF8ToString(text));
    }
});
// clang-format on

namespace engine {

void AnnounceInPage(const std::string& text) {
    flasksort_announce(text.c_str());
}

}  // namespace engine
