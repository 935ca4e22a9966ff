/*
 * Derives each ball's position from its index in the flask's stack, at start and again on every
 * BonusFlaskSignal, so a stack filled after one pass stays unplaced until the next.
 */
#include "game/systems/BallPlacingSystem.hpp"

#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/signals/BonusFlaskSignal.hpp"

void BallPlacingSystem::OnInit() {
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { PlaceBalls(); }, 2);
    PlaceBalls();
}

void BallPlacingSystem::PlaceBalls() {
    for (FlaskComponent* flask : game->flasks) {
        const auto& stack = flask->Stack();
        for (size_t slot = 0; slot < stack.size(); ++slot) {
            // In the flask's own space, which the layout may have scaled.
            stack[slot]->transform()->SetLocalPosition(
                {0.0f, 0.0f, flask->SlotHeight(static_cast<int>(slot))});
        }
    }
}
