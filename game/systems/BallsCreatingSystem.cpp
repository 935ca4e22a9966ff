/*
 * Turns the level's strings into balls: HandleChars gives each character a colour slot, then
 * CreateBalls fetches a ball per character and hands each flask its stack. The order matters,
 * since indexes.at throws for a character without a slot.
 */
#include "game/systems/BallsCreatingSystem.hpp"

#include "framework/pooling/PoolingSystem.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"

void BallsCreatingSystem::OnInit() {
    HandleChars();
    CreateBalls();
}

void BallsCreatingSystem::HandleChars() {
    indexes.clear();
    for (const std::string& puzzle : game->levelConfig->Puzzles()) {
        for (char c : puzzle) {
            // emplace leaves a known character's slot alone: "ABA" then "CB" gives A 0, B 1, C 2.
            indexes.emplace(c, static_cast<int>(indexes.size()));
        }
    }
}

void BallsCreatingSystem::CreateBalls() {
    const Board& board = game->levelConfig->Puzzles();
    for (size_t i = 0; i < game->flasks.size() && i < board.size(); ++i) {
        std::vector<BallComponent*> stack;
        for (char c : board[i]) {
            BallComponent* ball = nullptr;
            Zolvan::Pooling::PoolingSystem::GetComponent<BallComponent>(template_, ball);
            if (!ball) {
                return;
            }
            ball->Setup(indexes.at(c));
            stack.push_back(ball);
        }
        game->flasks[i]->SetupBalls(std::move(stack));
    }
}
