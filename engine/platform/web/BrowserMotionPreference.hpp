#pragma once

namespace engine {

// The browser's wish for less motion, for Application::SetReducedMotionProbe: whether the page
// matches the media query (prefers-reduced-motion: reduce).
bool BrowserPrefersReducedMotion();

}  // namespace engine
