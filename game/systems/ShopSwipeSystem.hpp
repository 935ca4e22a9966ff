#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/ShopUIScreen.hpp"

// Turns horizontal swipes in the shop into moves of the current strip, one card per swipe.
class ShopSwipeSystem : public Zolvan::GameSystemWithScreen<ShopUIScreen>,
                        public Zolvan::IIniting,
                        public Zolvan::IRunning {
public:
    // No touch recorded.
    static constexpr float defaultX = 9999.0f;

    void OnInit() override { firstTouchX = defaultX; }
    void OnRun() override;

    // Set with the scene: the least horizontal travel of a swipe, in screen pixels.
    float minSwipeValue = 200.0f;

private:
    float firstTouchX = defaultX;
};
