/*
 * Finds a tappable screen point by sampling the flask's collider along its height, projecting each
 * sample through the camera and testing it first against the UI, then against physics.
 */
#include "game/automation/FlaskTapPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/components/FlaskComponent.hpp"

std::optional<glm::vec2> FlaskTapPoint(const FlaskComponent& flask, const engine::Camera& camera) {
    const engine::GameObject* object = flask.gameObject();
    const auto* box = object->GetComponent<engine::BoxCollider>();
    glm::vec3 centre = box ? box->center : glm::vec3(0.0f);
    glm::vec3 half = box ? box->size * 0.5f : glm::vec3(0.0f);
    constexpr int kSamples = 12;
    // The flask's local third axis is its height: from just below the mouth to the bottom.
    for (int i = 0; i < kSamples; ++i) {
        // Runs from 0.9 at i = 0 to -0.9 at i = 11, so samples stay a tenth of the half height
        // inside both ends.
        float t = 0.9f - 1.8f * static_cast<float>(i) / static_cast<float>(kSamples - 1);
        glm::vec3 local = centre + glm::vec3(0.0f, 0.0f, half.z * t);
        glm::vec2 point = camera.WorldToScreenPoint(object->transform()->TransformPoint(local));
        if (engine::UIEventSystem::Raycast(point)) {
            continue;
        }
        engine::RaycastHit hit;
        // A flask standing in front is hit first and fails the comparison, so the search moves
        // further down.
        if (engine::Physics::Raycast(camera.ScreenPointToRay(point), hit) &&
            hit.transform->gameObject() == object) {
            return point;
        }
    }
    return std::nullopt;
}
