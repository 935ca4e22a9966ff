#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/EGamestate.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
namespace Zolvan {
class UIScreen;
}

// The builders of every screen's widget trees, in the reference canvas (1080 x 1920, y up).
namespace scene_ui {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Captions on light panels; the bright coloured buttons (green, orange) carry a darker ink still,
// which stands out from their whole gradient (4.5:1 and more), as white on them does not.
constexpr glm::vec4 kCaptionColor{0.15f, 0.18f, 0.3f, 1.0f};
constexpr glm::vec4 kInkOnColour{0.08f, 0.1f, 0.2f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// How a button looks: its panel (a sprite, tinted), its caption, and an optional icon beside or
// above the caption.
struct ButtonStyle {
    const engine::Sprite* panel = nullptr;
    glm::vec4 tint{1.0f};
    float fontSize = 46.0f;
    glm::vec4 captionColor = kCaptionColor;
    const engine::Sprite* icon = nullptr;
    bool iconAbove = false;
};
// A button on a panel sprite: a light panel carries dark captions, a coloured one darker ones.
ButtonStyle OnPanel(const engine::Sprite* panel, float fontSize, bool light = true);

// A rectangle anchored at one point of its parent's rectangle.
engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec2 pivot = kCentre);
// An object whose rectangle fills its parent's.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize);
// A picture that never takes the pointer (an icon beside a price, a decoration).
engine::Image* Icon(const std::string& name, engine::Transform* parent,
                    const engine::Sprite* sprite, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size);
// Makes `object` (a template, say) such a picture.
engine::Image* Icon(engine::GameObject* object, const engine::Sprite* sprite, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size);
// A button: its panel, and its caption as the child "Label" over the whole panel (no child for
// an empty caption). With an icon, the child "icon" stands at the panel's left, half as tall as
// the panel, and the caption is centred in the room right of it; with `iconAbove`, the icon
// stands centred in the upper part and the caption below it.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const ButtonStyle& style);

// A copy of an authored system on an object of its own under `parent`, named after its class.
template <class T>
T* System(engine::Transform* parent, const char* name, const T& prototype) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>(prototype);
}

// Gives a screen its state and its widgets' root, under the screen's own object; the root is
// hidden until the screen is shown, unless `shown`.
void AttachScreenRoot(Zolvan::UIScreen* screen, EGamestate type, bool shown);

// A screen: its component on a stretched object under the canvas that stays active, its widgets
// under the root that AttachScreenRoot makes; a new component, or a copy of an authored one.
template <class T>
T* MakeScreen(const std::string& name, engine::Transform* canvas, EGamestate type,
              bool shown = false) {
    auto* screen = Stretched(name, canvas)->AddComponent<T>();
    AttachScreenRoot(screen, type, shown);
    return screen;
}
template <class T>
T* MakeScreen(const std::string& name, engine::Transform* canvas, EGamestate type,
              const T& prototype) {
    auto* screen = Stretched(name, canvas)->AddComponent<T>(prototype);
    AttachScreenRoot(screen, type, false);
    return screen;
}

}  // namespace scene_ui
