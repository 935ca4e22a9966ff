#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// An element's rectangle in its own unscaled units, and the map from those units to reference
// canvas units (canvas = offset + scale * local) that the scales above it make.
struct Placement {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

Placement Place(const Transform* element) {
    const GameObject* object = element->gameObject();
    const Transform* parent = element->parent();
    auto* canvas = object->GetComponent<Canvas>();
    if (!parent || (canvas && Canvas::RootOf(object) == canvas)) {
        return {{0.0f, 0.0f}, Canvas::Size()};
    }
    Placement above = Place(parent);
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        return above;
    }
    glm::vec2 parentSize = above.max - above.min;
    glm::vec2 anchorMin = above.min + rect->anchorMin * parentSize;
    glm::vec2 anchorMax = above.min + rect->anchorMax * parentSize;
    glm::vec2 size = anchorMax - anchorMin + rect->sizeDelta;
    glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * rect->pivot + rect->anchoredPosition;
    glm::vec2 min = pivot - rect->pivot * size;
    // The element scales about its pivot, and its children with it.
    glm::vec2 scale(element->localScale());
    return {min, min + size, above.offset + above.scale * pivot * (1.0f - scale),
            above.scale * scale};
}

}  // namespace

float Canvas::ScaleFactor() {
    const Screen& screen = World::Current().screen();
    float factor = std::min(static_cast<float>(screen.width) / kReferenceWidth,
                            static_cast<float>(screen.height) / kReferenceHeight);
    return factor > 0.0f ? factor : 1.0f;
}

glm::vec2 Canvas::Size() {
    const Screen& screen = World::Current().screen();
    float factor = ScaleFactor();
    return {std::max(static_cast<float>(screen.width) / factor, kReferenceWidth),
            std::max(static_cast<float>(screen.height) / factor, kReferenceHeight)};
}

Canvas::Rect Canvas::ScreenRect(const Transform* element) {
    Placement placement = Place(element);
    glm::vec2 a = placement.offset + placement.scale * placement.min;
    glm::vec2 b = placement.offset + placement.scale * placement.max;
    glm::vec2 low = glm::min(a, b);
    glm::vec2 high = glm::max(a, b);
    float factor = ScaleFactor();
    float screenHeight = static_cast<float>(World::Current().screen().height);
    return {{low.x * factor, screenHeight - high.y * factor}, (high - low) * factor};
}

Canvas::Rect Canvas::ScreenRect(const RectTransform* element) {
    return ScreenRect(element->transform());
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const Transform* at = object->transform(); at; at = at->parent()) {
        if (auto* canvas = at->gameObject()->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

}  // namespace engine
