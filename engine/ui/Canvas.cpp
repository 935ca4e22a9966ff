/*
 * Turns the anchors, pivots, sizes and scales of a UI hierarchy into rectangles in screen pixels.
 * Place walks up to the root canvas and works back down in reference units; ScreenRect then
 * applies the scale factor and the safe area's position, and DrawnRect widens that result towards
 * the screen's edges. Nothing is cached: each call reads the current world's screen and the
 * hierarchy again, so results follow a resize or a moved parent at once.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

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

// Recurses to the root canvas, or to an object without a parent, whose rectangle is the whole
// canvas whatever its own RectTransform says. A nested canvas is not the root and is placed like
// any other element.
Placement Place(const Transform* element) {
    const GameObject* object = element->gameObject();
    const Transform* parent = element->parent();
    auto* canvas = object->GetComponent<Canvas>();
    if (!parent || (canvas && Canvas::RootOf(object) == canvas)) {
        return {{0.0f, 0.0f}, Canvas::Size()};
    }
    Placement above = Place(parent);
    auto* rect = object->GetComponent<RectTransform>();
    // Passes the parent's placement through whole, so the local scale of an object without a
    // RectTransform has no effect.
    if (!rect) {
        return above;
    }
    glm::vec2 parentSize = above.max - above.min;
    glm::vec2 anchorMin = above.min + rect->anchorMin * parentSize;
    glm::vec2 anchorMax = above.min + rect->anchorMax * parentSize;
    glm::vec2 size = anchorMax - anchorMin + rect->sizeDelta;
    // With a parent 1080 wide, anchors 0 and 1, sizeDelta -40 and pivot 0.5, the size is 1040, the
    // pivot lands at 540 and min at 20.
    glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * rect->pivot + rect->anchoredPosition;
    glm::vec2 min = pivot - rect->pivot * size;
    // The element scales about its pivot, and its children with it.
    glm::vec2 scale(element->localScale());
    // The offset keeps the pivot fixed under scaling: with pivot 100 and scale 2 it is 100 * (1 -
    // 2) = -100, so 100 maps to 100 and 110 to 120.
    return {min, min + size, above.offset + above.scale * pivot * (1.0f - scale),
            above.scale * scale};
}

}  // namespace

Canvas::Rect Canvas::SafeRect() {
    const Screen& screen = World::Current().screen();
    const Insets& inset = screen.safeArea;
    glm::vec2 size(static_cast<float>(screen.width) - inset.left - inset.right,
                   static_cast<float>(screen.height) - inset.top - inset.bottom);
    // At least one pixel each way, so insets larger than the screen cannot make the size, and with
    // it the scale factor, zero or negative.
    return {{inset.left, inset.top}, glm::max(size, glm::vec2(1.0f))};
}

float Canvas::ScaleFactor() {
    glm::vec2 safe = SafeRect().size;
    float factor = std::min(safe.x / kReferenceWidth, safe.y / kReferenceHeight);
    return factor > 0.0f ? factor : 1.0f;
}

// A safe area of 1536 x 2048 has factor 2048 / 1920 = 1.0667 and gives 1440 x 1920 units. The
// lower bound also catches a division that rounds to just under the reference size.
glm::vec2 Canvas::Size() {
    glm::vec2 safe = SafeRect().size;
    float factor = ScaleFactor();
    return {std::max(safe.x / factor, kReferenceWidth),
            std::max(safe.y / factor, kReferenceHeight)};
}

Canvas::Rect Canvas::ScreenRect(const Transform* element) {
    Placement placement = Place(element);
    glm::vec2 a = placement.offset + placement.scale * placement.min;
    glm::vec2 b = placement.offset + placement.scale * placement.max;
    // A negative scale swaps the corners, so they are put back in order before the size is taken.
    glm::vec2 low = glm::min(a, b);
    glm::vec2 high = glm::max(a, b);
    float factor = ScaleFactor();
    Rect safe = SafeRect();
    // Canvas y grows up from the safe area's bottom and screen y grows down, so the upper edge
    // gives the top: with the safe area at y 100, 2000 high and factor 1, high.y = 1900 becomes
    // 200.
    return {{safe.position.x + low.x * factor, safe.position.y + safe.size.y - high.y * factor},
            (high - low) * factor};
}

Canvas::Rect Canvas::DrawnRect(const Transform* element) {
    Rect rect = ScreenRect(element);
    const Rect safe = SafeRect();
    const Screen& screen = World::Current().screen();
    // Half a pixel: rectangles come out of float sums of canvas units.
    constexpr float kSlack = 0.5f;
    auto near = [](float a, float b) { return std::abs(a - b) <= kSlack; };
    glm::vec2 low = rect.position;
    glm::vec2 high = rect.position + rect.size;
    const glm::vec2 safeLow = safe.position;
    const glm::vec2 safeHigh = safe.position + safe.size;
    const bool fullWidth = low.x <= safeLow.x + kSlack && high.x >= safeHigh.x - kSlack;
    const bool fullHeight = low.y <= safeLow.y + kSlack && high.y >= safeHigh.y - kSlack;
    if (!fullWidth && !fullHeight) {
        return rect;
    }
    // Only edges that touch the safe area's edge move; one that already lies beyond it stays. With
    // a top inset of 100, a full-width bar from 100 to 220 becomes 0 to 220.
    if (near(low.x, safeLow.x)) {
        low.x = 0.0f;
    }
    if (near(low.y, safeLow.y)) {
        low.y = 0.0f;
    }
    if (near(high.x, safeHigh.x)) {
        high.x = static_cast<float>(screen.width);
    }
    if (near(high.y, safeHigh.y)) {
        high.y = static_cast<float>(screen.height);
    }
    return {low, high - low};
}

glm::vec2 Canvas::RectSize(const Transform* element) {
    Placement placement = Place(element);
    return placement.max - placement.min;
}

Canvas::Rect Canvas::ScreenRect(const RectTransform* element) {
    return ScreenRect(element->transform());
}

// Does not stop at the first canvas found: each one higher up replaces it, so the last one left is
// the topmost.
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
