#include "engine/platform/glfw/WindowToFramebuffer.hpp"

namespace engine {

glm::vec2 WindowToFramebuffer(glm::vec2 windowPoint, glm::ivec2 windowSize,
                              glm::ivec2 framebufferSize) {
    // A minimised window reports a zero size; its points are taken as they come.
    glm::vec2 scale(1.0f);
    if (windowSize.x > 0 && windowSize.y > 0) {
        scale = glm::vec2(framebufferSize) / glm::vec2(windowSize);
    }
    return windowPoint * scale;
}

}  // namespace engine
