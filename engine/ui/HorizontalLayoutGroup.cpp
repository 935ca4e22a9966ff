#include "engine/ui/HorizontalLayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

RectTransform* LaidOutRect(const Transform* child) {
    GameObject* object = child->gameObject();
    return object->activeSelf() ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void HorizontalLayoutGroup::Layout() {
    const auto& children = transform()->children();
    auto* strip = gameObject()->GetComponent<RectTransform>();
    if (childControlsSize) {
        int count = 0;
        for (const Transform* child : children) {
            count += LaidOutRect(child) ? 1 : 0;
        }
        if (strip && count > 0) {
            float free = strip->sizeDelta.x - padding.left - padding.right -
                         spacing * static_cast<float>(count - 1);
            float width = std::max(0.0f, free / static_cast<float>(count));
            for (const Transform* child : children) {
                if (RectTransform* rect = LaidOutRect(child)) {
                    rect->sizeDelta.x = width;
                }
            }
        }
    }
    float x = padding.left;
    if (childAlignment != 0.0f && strip) {
        float used = 0.0f;
        int count = 0;
        for (const Transform* child : children) {
            if (RectTransform* rect = LaidOutRect(child)) {
                used += rect->sizeDelta.x;
                ++count;
            }
        }
        used += spacing * static_cast<float>(std::max(count - 1, 0));
        x += childAlignment * (strip->sizeDelta.x - padding.left - padding.right - used);
    }
    for (const Transform* child : children) {
        RectTransform* rect = LaidOutRect(child);
        if (!rect) {
            continue;
        }
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->anchoredPosition = {x + rect->pivot.x * rect->sizeDelta.x,
                                  (rect->pivot.y - 0.5f) * rect->sizeDelta.y};
        x += rect->sizeDelta.x + spacing;
    }
}

}  // namespace engine
