/*
 * Passes each tint to GameExtensions as a block colour on the flask's own renderers. The glass
 * takes two of them, its default colour and the far-side one, which are set separately but cleared
 * together.
 */
#include "game/components/FlaskColoringComponent.hpp"

#include "engine/render/Material.hpp"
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

void FlaskColoringComponent::GlowBehind(glm::vec4 color) {
    for (engine::MeshRenderer* part : glass) {
        GameExtensions::SetBlockColor(part, color, engine::kFarSideColorProperty);
    }
}

void FlaskColoringComponent::StopGlowing() {
    for (engine::MeshRenderer* part : glass) {
        GameExtensions::ClearBlockColor(part);
        GameExtensions::ClearBlockColor(part, engine::kFarSideColorProperty);
    }
}

// Without the remap a copied flask would go on tinting the renderers of the one it was cloned
// from.
void FlaskColoringComponent::OnCloned(const engine::CloneMap& map) {
    bottom = map.Remap(bottom);
    for (engine::MeshRenderer*& part : glass) {
        part = map.Remap(part);
    }
}
