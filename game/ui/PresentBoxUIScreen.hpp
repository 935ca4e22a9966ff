#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/tasks/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

// The present that fills a little with every won level; a full one is offered for a rewarded
// video and shows what it held once opened.
class PresentBoxUIScreen : public Zolvan::UIScreen {
public:
    void Subscribe() override;
    // percents = (old, new) progress, money = the coin range of a coin present, level one-based.
    void Display(glm::vec2 percents, glm::vec2 money, int level);
    void DisplayButtons(bool complete);
    void DisplayUnlockedGift();
    void DisplayMoneyGift(int money);
    void HideInfo();

    engine::Transform* ScreenParent() const { return screen->transform(); }
    engine::Button* GetGiftButton() const { return getGiftButton; }

    // Set with the scene.
    engine::Image* presentImage = nullptr;
    engine::GameObject* presentShineObject = nullptr;
    engine::RectTransform* projectors = nullptr;
    engine::Text* percentText = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* levelCompletedText = nullptr;
    engine::Text* giftRewardText = nullptr;
    // Holds the open and skip buttons: once it is hidden neither shows, whatever comes later.
    engine::GameObject* giftButtonsHolder = nullptr;
    engine::Button* getGiftButton = nullptr;
    engine::Button* skipGiftButton = nullptr;
    engine::Text* giftMoneyText = nullptr;
    engine::Text* giftUnlockedText = nullptr;
    engine::GameObject* giftMoneyObject = nullptr;
    float timeToSkip = 2.0f;
    // Seconds of one full turn of the rays.
    float rotationSpeed = 8.0f;
    // Seconds of the fill and the percentage count, and the delay of the offer text.
    float animationTime = 1.0f;

private:
    engine::Task DisplayRewardText(glm::vec2 money, bool complete);
    engine::Task PercentAnimation(glm::vec2 percents, bool complete);
    engine::Task DisplaySkipButton();
    engine::Task MoneyAnimation(int money, engine::Text* textmesh, float time);
};
