#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/tasks/Task.hpp"
#include "engine/ui/Text.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Counts a money text from one amount to another, frame by frame; at every level start it counts
// the HUD from the amount shown at the previous start.
class AnimateCoinsSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                           public Zolvan::IIniting {
public:
    void OnInit() override;
    void Animate(int money, int lastMoney, float time, engine::Text* moneyText, std::string format);
    // Ends the counts running on this text: whoever writes it next has the last word, and no
    // count goes on to overwrite it with an amount of the past.
    void StopCounting(const engine::Text* moneyText);

    // Set with the scene.
    float animationTime = 1.0f;

private:
    engine::Task CoinAnimation(int money, int lastMoney, float time, engine::Text* text,
                               std::string format);

    // Per text, how many times its counts were stopped; a count runs while the number is the one
    // it began with. The texts are only compared, never reached through.
    std::map<const engine::Text*, uint64_t> stops;
};
