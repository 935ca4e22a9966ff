#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/MeshRenderer.hpp"

// Tints the bottom part of a flask (complete flasks show their colour there).
class FlaskColoringComponent : public engine::Cloneable<FlaskColoringComponent> {
public:
    void Color(glm::vec4 color);
    void OnCloned(const engine::CloneMap& map) override { bottom = map.Remap(bottom); }

    engine::MeshRenderer* bottom = nullptr;
};
