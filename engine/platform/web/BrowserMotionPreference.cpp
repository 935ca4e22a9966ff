#include "engine/platform/web/BrowserMotionPreference.hpp"

#include <emscripten.h>

// JavaScript, written so that neither the C preprocessor nor clang-format parts its operators.
EM_JS(int, flasksort_browser_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                              : 0;
});

namespace engine {

bool BrowserPrefersReducedMotion() {
    return flasksort_browser_reduced_motion() != 0;
}

}  // namespace engine
