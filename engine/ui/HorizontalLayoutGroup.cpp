/*
 * Places a strip's children in passes that depend on their order: count them, set their widths if
 * asked, sum the widths, choose the start and the gap, then write anchors and positions. The
 * results go straight into the children's RectTransforms, so values set there by hand are
 * overwritten on the next call.
 */
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Null for a child that is inactive or has no RectTransform; every pass skips such a child, so it
// takes up neither width nor gap.
RectTransform* LaidOutRect(const Transform* child) {
    GameObject* object = child->gameObject();
    return object->activeSelf() ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void HorizontalLayoutGroup::Layout() {
    const auto& children = transform()->children();
    auto* strip = gameObject()->GetComponent<RectTransform>();
    float stripWidth = 0.0f;
    // Without a RectTransform on the strip the width stays 0, and sizing, spreading and alignment
    // are all skipped: children simply start at the left padding.
    if (strip) {
        stripWidth = strip->anchorMin.x == strip->anchorMax.x ? strip->sizeDelta.x
                                                              : Canvas::RectSize(transform()).x;
    }
    int count = 0;
    for (const Transform* child : children) {
        count += LaidOutRect(child) ? 1 : 0;
    }
    if (childControlsSize && strip && count > 0) {
        // A strip 320 wide with paddings of 10, spacing 15 and three children leaves 270, so each
        // becomes 90 wide.
        float free =
            stripWidth - padding.left - padding.right - spacing * static_cast<float>(count - 1);
        float width = std::max(0.0f, free / static_cast<float>(count));
        for (const Transform* child : children) {
            if (RectTransform* rect = LaidOutRect(child)) {
                rect->sizeDelta.x = width;
            }
        }
    }
    float widths = 0.0f;
    for (const Transform* child : children) {
        if (RectTransform* rect = LaidOutRect(child)) {
            widths += rect->sizeDelta.x;
        }
    }
    const float room = stripWidth - padding.left - padding.right - widths;
    float x = padding.left;
    float gap = spacing;
    // Three children that leave 100 units get four gaps of 25, provided spacing is at most 25.
    if (spreadEvenly && strip && room >= spacing * static_cast<float>(count + 1)) {
        gap = room / static_cast<float>(count + 1);
        x += gap;
    } else if (childAlignment != 0.0f && strip) {
        // When the children overflow, the bracket is negative and they shift left past the
        // padding.
        x += childAlignment * (room - spacing * static_cast<float>(std::max(count - 1, 0)));
    }
    for (const Transform* child : children) {
        RectTransform* rect = LaidOutRect(child);
        if (!rect) {
            continue;
        }
        // Joining the anchors makes sizeDelta the child's actual size, which the position below
        // relies on.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        // Cancels the pivot: the left edge lands on x and the middle on the strip's centre line. A
        // 40-high child with pivot.y 1 is raised by 20.
        rect->anchoredPosition = {x + rect->pivot.x * rect->sizeDelta.x,
                                  (rect->pivot.y - 0.5f) * rect->sizeDelta.y};
        x += rect->sizeDelta.x + gap;
    }
}

}  // namespace engine
