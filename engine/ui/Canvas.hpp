#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// The root of a screen-space UI. Layouts are authored on a 1080 x 1920 portrait reference canvas
// with y up; the canvas is scaled by one factor, min(W / 1080, H / 1920), so the whole reference
// area always fits, and then grows along the screen's longer side to cover the screen exactly:
// on a 1080 x 2340 phone the canvas is 1080 x 2340 units, so elements anchored to the top or
// bottom stay at the screen's edges while 1080-wide content never leaves it.
//
// All of this happens inside the screen's safe area (Screen::safeArea): the canvas is the screen
// less its insets, so nothing sits under a notch or a home indicator. What spans the safe area
// from side to side or from top to bottom (a bar, a backdrop) is drawn on to the screen's edge
// wherever it touches the safe area's edge (DrawnRect), so no strip of the world shows beside it.
//
// A Canvas below another Canvas is only a grouping: rectangles are measured from the topmost one.
class Canvas : public Cloneable<Canvas> {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // A rectangle in screen pixels: top-left corner and size, y down.
    struct Rect {
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};

        glm::vec2 centre() const { return position + size * 0.5f; }
        // Edges included, so a tap on a button's border still counts.
        bool Contains(glm::vec2 point) const {
            return point.x >= position.x && point.y >= position.y &&
                   point.x <= position.x + size.x && point.y <= position.y + size.y;
        }
    };

    // Root canvases draw from low to high sorting order, then in creation order.
    int sortingOrder = 0;

    // Screen pixels per reference unit on the current screen.
    static float ScaleFactor();
    // The canvas size in reference units on the current screen (at least 1080 x 1920).
    static glm::vec2 Size();

    // The screen less its safe-area insets, in screen pixels.
    static Rect SafeRect();

    // The element's rectangle on screen, from the anchors, pivots, positions, sizes and scales of
    // the RectTransforms between it and its root canvas. An object without a RectTransform takes
    // its parent's rectangle.
    static Rect ScreenRect(const Transform* element);
    static Rect ScreenRect(const RectTransform* element);
    // The element's own size in reference units, before any scale: its sizeDelta where its
    // anchors meet, more where they stretch it across its parent.
    static glm::vec2 RectSize(const Transform* element);
    // Where an image of the element is drawn and takes taps: its ScreenRect, and for an element
    // as wide or as tall as the safe area, grown to the screen's edge across each inset it touches.
    static Rect DrawnRect(const Transform* element);

    // The topmost Canvas on the object or above it; null when it is not under a canvas.
    static Canvas* RootOf(const GameObject* object);
};

}  // namespace engine
