#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

// Looks along its transform's forward axis (-z). Perspective cameras use a vertical field of
// view in degrees; orthographic ones a half height in world units.
class Camera : public Cloneable<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw from low to high depth
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearColor = true;

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // A ray from the camera through a point of the screen (pixels, top-left origin).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    // The screen point (pixels, top-left origin) of a world position.
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
};

}  // namespace engine
