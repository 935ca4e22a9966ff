#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PlayerRewardingDTO.hpp"

// The gift that fills a little with every level: its picture, its shine, the turning rays
// behind it and the percentage.
class NextV2GiftUI : public engine::Component {
public:
    void Display(const PlayerRewardingDTO& data, float animationSpeed);
    // Fills from the old progress to the new, once per screen.
    void Usual(const PlayerRewardingDTO& data, float animationSpeed);
    void GiftLost(const PlayerRewardingDTO& data);
    void Hide();

    // Progress as a whole percentage: 0.17 is "17%".
    static std::string Percent(float value);

    // Set with the scene.
    engine::Image* giftImage = nullptr;
    engine::GameObject* giftShine = nullptr;
    engine::RectTransform* projectors = nullptr;
    engine::Text* percentText = nullptr;
    // Seconds of one full turn of the rays.
    float rotationSpeed = 8.0f;

private:
    bool animated = false;
};
