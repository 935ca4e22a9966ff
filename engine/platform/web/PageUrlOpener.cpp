#include "engine/platform/web/PageUrlOpener.hpp"

#include <emscripten.h>

#include "engine/app/DesktopUrlFor.hpp"
#include "engine/core/Log.hpp"

// The store page gets no handle on the game's tab. ("noopener" would hide whether the tab opened.)
// clang-format off
EM_JS(int, flasksort_open_tab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) {
        return 0;
    }
    tab.opener = null;
    return 1;
});
// The page's own name is written as a string: the Closure Compiler renames dotted properties it
// has no extern for. A share sheet the browser refuses (no user gesture near, or not allowed) falls back to the
// clipboard; a share the player cancels ("AbortError") is their answer and is left at that.
EM_JS(void, flasksort_share, (const char* text), {
    var shared = UTF8ToString(text);
    window["flasksortShared"] = shared;
    var copy = function() {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(shared).catch(function(e) {
                console.warn("The result could not be copied: " + e);
            });
        }
    };
    if (navigator.share) {
        navigator.share({text: shared}).catch(function(e) {
            if (!e || e.name !== "AbortError") {
                copy();
            }
        });
    } else {
        copy();
    }
});
// clang-format on

namespace engine {

void ShareFromPage(const std::string& text) {
    flasksort_share(text.c_str());
}

void OpenUrlInPage(const std::string& url) {
    std::string address = DesktopUrlFor(url);
    if (address.empty()) {
        Log::Error("Not opening \"" + url + "\": only http(s) addresses and store links open");
        return;
    }
    if (flasksort_open_tab(address.c_str()) == 0) {
        Log::Error("The browser did not open a tab for \"" + address + "\"");
    }
}

}  // namespace engine
