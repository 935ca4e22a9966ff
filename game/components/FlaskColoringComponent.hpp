#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/MeshRenderer.hpp"

// Tints the parts of a flask: its bottom (complete flasks show their colour there) and its glass
// (a flask a hint points at glows behind its balls).
class FlaskColoringComponent : public engine::Cloneable<FlaskColoringComponent> {
public:
    void Color(glm::vec4 color);
    // Tints the glass, or gives it back its own look.
    void Glow(glm::vec4 color);
    // Lights only the glass's far wall, which is drawn behind the balls, so none takes its colour.
    void GlowBehind(glm::vec4 color);
    void StopGlowing();
    void OnCloned(const engine::CloneMap& map) override;

    engine::MeshRenderer* bottom = nullptr;
    std::vector<engine::MeshRenderer*> glass;
};
