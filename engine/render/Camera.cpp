/*
 * Builds the view and projection matrices afresh on each call from the transform, the public
 * fields and the current World's screen. ScreenPointToRay runs their product backwards and
 * WorldToScreenPoint forwards. Both flip y, because pixels count down from the top and clip space
 * counts up.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

float Camera::aspect() const {
    const Screen& screen = World::Current().screen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    return transform()->worldToLocalMatrix();
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize;
        // A half height of 5 at aspect 2 gives w = 10, a view 20 units wide and 10 high.
        float w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const Screen& screen = World::Current().screen();
    // A point a thousand screens away is as far off as any: beyond that the rounding of the
    // inverse matrix would outweigh the point and bring its depth to 0 (a ray of NaNs).
    constexpr float kFarthest = 1000.0f;
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    float x = std::clamp(2.0f * screenPoint.x / width - 1.0f, -kFarthest, kFarthest);
    float y = std::clamp(1.0f - 2.0f * screenPoint.y / height, -kFarthest, kFarthest);
    glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    // Dividing by w undoes the perspective. The ray therefore starts on the near plane, not at the
    // camera's position.
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Screen& screen = World::Current().screen();
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    // For a perspective camera w is the distance ahead along the view axis, so the result is
    // meaningful only for points in front of it.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(screen.height)};
}

}  // namespace engine
