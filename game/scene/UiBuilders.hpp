#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

// Small builders for the screens' widget trees, in the reference canvas (1080 x 1920, y up).
namespace scene_ui {

// A rectangle anchored at one point of its parent's rectangle.
engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// An object whose rectangle fills its parent's.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize);
// A picture that never takes the pointer (an icon beside a price, a decoration).
engine::Image* Icon(const std::string& name, engine::Transform* parent,
                    const engine::Sprite* sprite, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size);

}  // namespace scene_ui
