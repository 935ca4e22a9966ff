#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PlayerRewardingDTO.hpp"

class VisualsConfig;

// What an opened gift held: coins counted up, or the preview of the new skin with its label.
class NextV2OpenedGiftUI : public engine::Component {
public:
    void Display(const PlayerRewardingDTO& data, float animationSpeed);
    void DisplayMoneyGift(const PlayerRewardingDTO& data, float animationSpeed);
    void DisplaySkinGift(const PlayerRewardingDTO& data);
    static void ChangeSkin(engine::GameObject* preview, const VisualsConfig* config);

    // The preview made for the skin gift, if any.
    engine::GameObject* Preview() const { return preview_.Get(); }

    // Set with the scene.
    engine::Text* giftMoneyText = nullptr;
    engine::Text* giftUnlockedText = nullptr;
    engine::GameObject* giftMoneyObject = nullptr;
    engine::Transform* previewHolder = nullptr;
    // The preview template of each skin type, indexed by VisualType.
    std::vector<engine::GameObject*> previewObjects;

private:
    int lastCoins = 0;
    engine::Weak<engine::GameObject> preview_;
};
