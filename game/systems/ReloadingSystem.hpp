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
};
