#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/MeshRenderer.hpp"

// Tints the parts of a flask: its bottom (complete flasks show their colour there) and its glass
// (a flask a hint points at glows).
class FlaskColoringComponent : public engine::Cloneable<FlaskColoringComponent> {
public:
    void Color(glm::vec4 color);
    // Tints the glass, or gives it back its own look.
    void Glow(glm::vec4 color);
    void StopGlowing();
    void OnCloned(const engine::CloneMap& map) override;

    engine::MeshRenderer* bottom = nullptr;
    std::vector<engine::MeshRenderer*> glass;
};
