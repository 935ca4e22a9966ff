#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/ui/GameUIScreen.hpp"

// Starts the rewarded-video service with the level (only the first call of a run does anything).
class HandleGameAdsSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                            public Zolvan::IIniting {
public:
    void OnInit() override {
        if (AdsSingleton* ads = AdsSingleton::Instance()) {
            ads->Init();
        }
    }
};
