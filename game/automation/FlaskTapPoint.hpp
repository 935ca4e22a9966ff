#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}
class FlaskComponent;

// Where a finger would tap to select this flask: a screen point (pixels, top-left origin) on the
// flask's visible body, where the game's own ray cast finds this flask first and no UI widget
// takes the pointer. Back rows are partly hidden behind front ones, so the body is searched
// from its mouth down. Nothing when the flask cannot be tapped at all from this camera.
std::optional<glm::vec2> FlaskTapPoint(const FlaskComponent& flask, const engine::Camera& camera);
