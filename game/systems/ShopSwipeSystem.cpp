/*
 * Compares where the pointer went down with where it came up and swipes the shop strip.
 */
#include "game/systems/ShopSwipeSystem.hpp"

#include <cmath>

#include "engine/core/World.hpp"

void ShopSwipeSystem::OnRun() {
    const engine::Input& input = engine::World::Current().input();
    if (input.GetPointerDown()) {
        firstTouchX = input.pointerDownPosition().x;
    } else if (input.GetPointerUp() && firstTouchX != defaultX) {
        float travel = input.pointerUpPosition().x - firstTouchX;
        if (std::abs(travel) >= minSwipeValue) {
            // Pressed at 500 and released at 250, travel is -250 and the strip gets -1.
            screen->Swipe(travel < 0.0f ? -1 : 1);
        }
    }
}
