#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// The rectangle of a UI element, relative to its parent's rectangle: anchors (0..1 of the
// parent), a pivot (0..1 of itself), the anchored position of the pivot and the size added to
// the anchored area. Units are those of the 1080 x 1920 reference canvas.
class RectTransform : public Cloneable<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
