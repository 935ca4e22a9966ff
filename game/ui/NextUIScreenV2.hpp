#pragma once
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"
#include "game/ui/NextV2ButtonsUI.hpp"
#include "game/ui/NextV2GiftUI.hpp"
#include "game/ui/NextV2OpenedGiftUI.hpp"
#include "game/ui/PlayerRewardingDTO.hpp"

// The gift reward screen: rating, the level's coins, the filling gift and its content, and the
// buttons; redrawn as a whole from the visit's record whenever it changes.
class NextUIScreenV2 : public Zolvan::UIScreen {
public:
    void UpdateUI(const PlayerRewardingDTO& data);
    // Counts the coin text on from the amount it last showed.
    void HandleMoney(int money);

    float AnimationSpeed() const { return animationSpeed; }

    // Set with the scene.
    engine::Image* successImage = nullptr;
    engine::Text* coinsText = nullptr;
    NextV2OpenedGiftUI* openedGiftGroup = nullptr;
    NextV2ButtonsUI* buttonsGroup = nullptr;
    NextV2GiftUI* giftGroup = nullptr;
    std::vector<const engine::Sprite*> successSprites;
    // Before the next-level or give-up button appears; at least animationSpeed, so the
    // percentage count is over before "LOST" can be written.
    float skipButtonsDelay = 1.5f;
    // Seconds of every count-up and of the gift's fill.
    float animationSpeed = 1.0f;

private:
    int lastMoney = 0;
};
