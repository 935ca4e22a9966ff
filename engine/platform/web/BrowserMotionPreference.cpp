#include "engine/platform/web/BrowserMotionPreference.hpp"

#include <emscripten.h>

EM_JS(int, flasksort_browser_reduced_motion, (), {
    return typeof matchMedia ==
           = "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

namespace engine {

bool BrowserPrefersReducedMotion() {
    return flasksort_browser_reduced_motion() != 0;
}

}  // namespace engine
