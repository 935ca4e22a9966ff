#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Ends a level attempt: reports it, advances the level after a win and reloads the scene.
class ReloadingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                        public Zolvan::IIniting,
                        public Zolvan::IDisposing {
public:
    void OnInit() override;
    void OnDispose() override;
    void Restart(bool isRestarting);

    // The level after a win; the last countable level stays.
    static void AdvanceLevel(Zolvan::PlayerData& player);
    // The player leaves a reward screen for the next one: what it paid is theirs, together with
    // the level it leads to, and is saved at once, so leaving the game on a later screen (or
    // losing it there) keeps both and no more.
    static void KeepReward();
};
