/*
 * Asks the browser for navigator.onLine anew on each call, keeping no state.
 */
#include "engine/platform/web/BrowserReachability.hpp"

#include <emscripten.h>

EM_JS(int, flasksort_browser_online, (), { return navigator.onLine ? 1 : 0; });

namespace engine {

bool BrowserReachable() {
    return flasksort_browser_online() != 0;
}

}  // namespace engine
