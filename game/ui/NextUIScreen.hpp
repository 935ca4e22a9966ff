#pragma once
#include <vector>

#include "engine/tasks/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

// The level reward screen: the rating picture, the level's coins counted up, then the bonus
// button and, a little later, the skip button.
class NextUIScreen : public Zolvan::UIScreen {
public:
    void Display(int result, int money, bool freePlay, int mult);

    engine::Button* GetX10Button() const { return getX10Button; }
    engine::Button* SkipButton() const { return skipButton; }
    engine::Text* MoneyText() const { return moneyText; }

    // Set with the scene.
    engine::Button* getX10Button = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Image* successImage = nullptr;
    // Index 0 is shown for the fewest moves.
    std::vector<const engine::Sprite*> successSprites;
    float animationTime = 1.0f;
    float timeToSkip = 2.0f;
    const engine::Sprite* x10FreeSprite = nullptr;

private:
    engine::Task MoneyAnimation(int money, engine::Text* textmesh, float time, bool freeplay,
                                int mult);
    engine::Task DisplaySkipButton();
};
