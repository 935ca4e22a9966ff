#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "framework/IUIScreen.hpp"

namespace Zolvan {

// Base of every screen: shows and hides its visual root. The component sits on an object that
// stays active; subclasses add widgets and wire their buttons in Subscribe.
class UIScreen : public engine::Component, public IUIScreen {
public:
    EGamestate Type() const override { return type; }
    bool UseBackground() const { return useBackground; }
    glm::vec4 BackgroundColor() const { return backgroundColor; }

    void Open() override;
    void Close() override;
    void Refresh() override {}
    virtual void Subscribe() {}

    // Authored with the scene.
    EGamestate type = EGamestate::Menu;
    engine::GameObject* screen = nullptr;
    bool useBackground = false;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Zolvan
