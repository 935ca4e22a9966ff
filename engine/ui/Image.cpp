/*
 * Copies the sprite's size into sizeDelta, which is the full size only where the anchors meet;
 * without a sprite or RectTransform nothing changes.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) {
        return;
    }
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
        rect->sizeDelta = sprite->size;
    }
}

}  // namespace engine
