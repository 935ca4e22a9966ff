/*
 * Runs money counts as tasks that rewrite a text once a frame. OnInit starts a count from
 * lastMoney to money and then sets lastMoney to money, so the next start begins from this amount.
 * StopCounting and CoinAnimation share stops: raising a text's number ends the counts begun under
 * the old one.
 */
#include "game/systems/AnimateCoinsSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "game/content/PlayerText.hpp"

namespace {
// The format has one "{0}" placeholder.
std::string Format(const std::string& format, int value) {
    std::string text = format;
    if (size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, game::PlayerNumber(value));
    }
    return text;
}
}  // namespace

void AnimateCoinsSystem::OnInit() {
    Zolvan::CurrencyData& currency = player->currency;
    Animate(currency.money, currency.lastMoney, animationTime, screen->MoneyText(), "{0}");
    currency.lastMoney = currency.money;
}

void AnimateCoinsSystem::Animate(int money, int lastMoney, float time, engine::Text* moneyText,
                                 std::string format) {
    if (!moneyText) {
        return;
    }
    engine::StartTask(this, CoinAnimation(money, lastMoney, time, moneyText, std::move(format)));
}

void AnimateCoinsSystem::StopCounting(const engine::Text* moneyText) {
    ++stops[moneyText];
}

engine::Task AnimateCoinsSystem::CoinAnimation(int money, int lastMoney, float time,
                                               engine::Text* text, std::string format) {
    const uint64_t began = stops[text];
    text->text = game::PlayerNumber(lastMoney);
    float timer = 0.0f;
    // Checked on waking, before the text is written, so a stopped count leaves the new writer's
    // amount alone.
    while (timer < time && stops[text] == began) {
        timer += engine::World::Current().time().deltaTime;
        // The clamp keeps a late frame from overshooting: from 100 to 150 in 1 second, 0.5 s shows
        // 125 and 1.1 s shows 150.
        float factor = std::min(1.0f, timer / time);
        float value =
            static_cast<float>(lastMoney) + static_cast<float>(money - lastMoney) * factor;
        text->text = Format(format, static_cast<int>(std::lround(value)));
        co_await engine::NextFrame{};
    }
}
