/*
 * Runs the level reward screen: `Display` sets the picture, hides both buttons and starts two
 * tasks that bring them back. `MoneyAnimation` counts the coins up and then shows the bonus
 * button, while `DisplaySkipButton` waits on its own clock.
 */
#include "game/ui/NextUIScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/ui/NextUIADBonusButton.hpp"

void NextUIScreen::Display(int result, int money, bool freePlay, int mult) {
    if (successImage && !successSprites.empty()) {
        int last = static_cast<int>(successSprites.size()) - 1;
        // The clamp keeps any result on a real picture: with three sprites, 7 shows the last and
        // -1 the first.
        successImage->sprite = successSprites[static_cast<size_t>(std::clamp(result, 0, last))];
        successImage->SetNativeSize();
    }
    skipButton->gameObject()->SetActive(false);
    getX10Button->gameObject()->SetActive(false);
    if (!freePlay) {
        engine::StartTask(this, DisplaySkipButton());
    }
    engine::StartTask(this, MoneyAnimation(money, moneyText, animationTime, freePlay, mult));
}

engine::Task NextUIScreen::MoneyAnimation(int money, engine::Text* textmesh, float time,
                                          bool freeplay, int mult) {
    float elapsed = 0.0f;
    // With a duration of 0 or less the loop is skipped: the text stays as it was and the bonus
    // button appears at once.
    while (elapsed < time) {
        co_await engine::NextFrame{};
        elapsed += engine::World::Current().time().deltaTime;
        // The last frame may pass the duration: never show more than the level gave.
        float share = std::min(1.0f, elapsed / time);
        // Rounding down shows whole coins only: half way through, 25 coins read "+12".
        textmesh->text =
            "+" + std::to_string(static_cast<int>(std::floor(share * static_cast<float>(money))));
    }
    getX10Button->gameObject()->SetActive(true);
    if (freeplay) {
        if (auto* image = getX10Button->gameObject()->GetComponent<engine::Image>()) {
            image->sprite = x10FreeSprite;
        }
    }
    if (auto* bonus = getX10Button->gameObject()->GetComponent<NextUIADBonusButton>()) {
        bonus->UpdateText(mult, mult * money, freeplay);
    }
}

engine::Task NextUIScreen::DisplaySkipButton() {
    // Counting the animation in makes `timeToSkip` start about when the bonus button appears: 2
    // and 1 seconds give 3.
    co_await engine::Delay{timeToSkip + animationTime};
    // Once the bonus is taken its button is gone, and so is the way round it.
    if (getX10Button->isActiveAndEnabled()) {
        skipButton->gameObject()->SetActive(true);
    }
}
