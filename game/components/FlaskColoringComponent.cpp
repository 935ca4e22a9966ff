/*
 * Tints a flask's bottom and glass through per-renderer property blocks.
 */
#include "game/components/FlaskColoringComponent.hpp"

#include "game/GameExtensions.hpp"

void FlaskColoringComponent::Color(glm::vec4 color) {
    if (bottom) {
        GameExtensions::SetBlockColor(bottom, color);
    }
}

void FlaskColoringComponent::Glow(glm::vec4 color) {
    for (engine::MeshRenderer* part : glass) {
        GameExtensions::SetBlockColor(part, color);
    }
}

void FlaskColoringComponent::StopGlowing() {
    for (engine::MeshRenderer* part : glass) {
        GameExtensions::ClearBlockColor(part);
    }
}

// The copied pointers still refer to the original's parts; without remapping them, tinting the
// copy would colour the flask it came from.
void FlaskColoringComponent::OnCloned(const engine::CloneMap& map) {
    bottom = map.Remap(bottom);
    for (engine::MeshRenderer*& part : glass) {
        part = map.Remap(part);
    }
}
