/*
 * Creates the rectangles, texts and pictures that screens are assembled from. Label and Icon each
 * make a child object, give it a rectangle through Rect and then add their own component, which
 * they return so the caller can adjust it further.
 */
#include "game/scene/UiBuilders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace scene_ui {

// Adds a RectTransform without looking for one, so pass an object that has none yet.
engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec2 pivot) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    // With both anchors on one point sizeDelta is the size itself: {84, 84} stays 84 x 84 whatever
    // the parent's size.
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
    // Here sizeDelta is the difference from the parent's size, so zero means an exact fit.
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
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    Rect(object, anchor, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

}  // namespace scene_ui
