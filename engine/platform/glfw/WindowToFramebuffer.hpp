#pragma once
#include <glm/vec2.hpp>

namespace engine {

// A cursor position in window coordinates as a point in framebuffer pixels (top-left origin).
// They differ on HiDPI screens, where one window unit covers several pixels; the ratio of the
// two sizes is the content scale the system applies to this window.
glm::vec2 WindowToFramebuffer(glm::vec2 windowPoint, glm::ivec2 windowSize,
                              glm::ivec2 framebufferSize);

}  // namespace engine
