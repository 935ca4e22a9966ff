/*
 * Reduces the scene's flasks and balls to colour indices and leaves every decision to LevelRules.
 */
#include "game/components/LiveBoard.hpp"

#include "game/components/FlaskComponent.hpp"
#include "game/levels/LevelRules.hpp"

namespace LiveBoard {

bool MayDrop(const BallComponent& ball, const FlaskComponent& target) {
    // Peek needs a ball to look at, so an empty target passes -1 instead of a top colour.
    return LevelRules::MayDrop(ball.Index(), target.Count(), target.Max(),
                               target.isEmpty() ? -1 : target.Peek()->Index(), target.IsFinished());
}

Board Of(const std::vector<FlaskComponent*>& flasks) {
    std::vector<std::vector<int>> slots;
    slots.reserve(flasks.size());
    for (const FlaskComponent* flask : flasks) {
        std::vector<int>& balls = slots.emplace_back();
        for (const BallComponent* ball : flask->Stack()) {
            balls.push_back(ball->Index());
        }
    }
    return LevelRules::BoardOf(slots);
}

}  // namespace LiveBoard
