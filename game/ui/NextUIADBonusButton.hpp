#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

// The texts and the free-play look of a bonus button (on the button's own object).
class NextUIADBonusButton : public engine::Component {
public:
    // "Get x{mult}" and the amount; in free play the button also takes its free look.
    void UpdateText(int mult, int reward, bool freeplay);

    // Set with the scene.
    engine::Text* multText = nullptr;
    engine::Text* rewardText = nullptr;
    engine::RectTransform* rewardHolder = nullptr;
    glm::vec2 multTextFreeplayPosition{0.0f};
    glm::vec2 rewardHolderFreeplayPosition{0.0f};
    const engine::Sprite* freeplaySprite = nullptr;
};
