#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

// A UI picture: a sprite tinted by a colour, optionally filled only in part.
class Image : public Cloneable<Image> {
public:
    enum class FillType { Simple, Filled };

    const Sprite* sprite = nullptr;
    glm::vec4 color{1.0f};
    FillType fillType = FillType::Simple;
    float fillAmount = 1.0f;  // 0..1, bottom to top, when Filled
    bool raycastTarget = true;

    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();
};

}  // namespace engine
