/*
 * Builds the widget trees of the screens from small steps, each adding an object or the components
 * on it. Rect and Stretched decide how a rectangle follows its parent; Label, Icon and MakeButton
 * put text and images on such rectangles. MakeButton works out where icon and caption go and hands
 * them to Icon and Label as children of its own object. AttachScreenRoot gives a screen the
 * stretched root that its widgets hang under.
 */
#include "game/ui/UiBuilders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

namespace scene_ui {

// Tint and icon fields keep their defaults, so a caller that wants an icon sets it on the returned
// style.
ButtonStyle OnPanel(const engine::Sprite* panel, float fontSize, bool light) {
    ButtonStyle style;
    style.panel = panel;
    style.fontSize = fontSize;
    style.captionColor = light ? kCaptionColor : kInkOnColour;
    return style;
}

engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec2 pivot) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the rectangle's own size, whatever the parent's
    // size.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
    // exactly as large.
    rect->sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Rect(object, anchor, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent,
                    const engine::Sprite* sprite, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    return Icon(engine::GameObject::Create(name, parent), sprite, anchor, position, size);
}

engine::Image* Icon(engine::GameObject* object, const engine::Sprite* sprite, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size) {
    Rect(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const ButtonStyle& style) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Rect(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = style.panel;
    image->color = style.tint;
    auto* button = object->AddComponent<engine::Button>();
    glm::vec2 captionAt{0.0f, 0.0f};
    glm::vec2 captionSize = size;
    // Without an icon, iconAbove has no effect and the caption keeps the whole panel.
    if (style.icon && style.iconAbove) {
        const float side = size.y * 0.48f;
        Icon("icon", object->transform(), style.icon, kCentre, {0.0f, size.y * 0.16f},
             {side, side});
        captionSize.y = size.y * 0.34f;
        // Positions are from the panel's centre, y up. At a height of 200 the icon spans -16 to 80
        // and the caption, 68 tall and centred at -54, spans -88 to -20, so they don't overlap.
        captionAt.y = captionSize.y * 0.5f - size.y * 0.5f + size.y * 0.06f;
    } else if (style.icon) {
        const float side = size.y * 0.5f;
        const float margin = (size.y - side) * 0.5f;
        // The icon's margin on the left equals the one above and below it. On a 400 x 100 panel
        // the side is 50 and the margin 25; the caption is then 325 wide and moved right by 37.5,
        // which fills the room from the icon's right edge to the panel's.
        Icon("icon", object->transform(), style.icon, {0.0f, 0.5f}, {margin + side * 0.5f, 0.0f},
             {side, side});
        const float taken = margin + side;
        captionAt.x = taken * 0.5f;
        captionSize.x = size.x - taken;
    }
    if (!caption.empty()) {
        Label("Label", object->transform(), caption, kCentre, captionAt, captionSize,
              style.fontSize)
            ->color = style.captionColor;
    }
    return button;
}

// The screen must already be attached to an object, as the root becomes that object's child.
void AttachScreenRoot(Zolvan::UIScreen* screen, EGamestate type, bool shown) {
    screen->type = type;
    engine::GameObject* root = Stretched("Screen", screen->gameObject()->transform());
    if (!shown) {
        root->SetActive(false);
    }
    screen->screen = root;
}

}  // namespace scene_ui
