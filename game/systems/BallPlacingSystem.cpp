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
        glm::vec3 origin = flask->transform()->position();
        const auto& stack = flask->Stack();
        for (size_t slot = 0; slot < stack.size(); ++slot) {
            stack[slot]->transform()->SetPosition(
                {origin.x, origin.y + flask->SlotHeight(static_cast<int>(slot)), origin.z});
        }
    }
}
