#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tasks/Task.hpp"
#include "game/components/BallComponent.hpp"

// A tube holding a stack of balls. It re-evaluates whether it is complete (full of one colour)
// after every push and pop and announces the outcome through FlaskFinishedSignal: after a short
// jump when it has become complete (none while the player wants less motion).
class FlaskComponent : public engine::Cloneable<FlaskComponent> {
public:
    // A flask that became complete waits for the dropped ball to settle, then jumps; the jump
    // clip starts on the rising edge of "Jump", held this long. Completion is announced after it.
    static constexpr double kCompleteDelay = 0.3;
    static constexpr double kJumpHold = 0.1;
    // A flask that is no longer complete says so after this pause.
    static constexpr double kUncompleteDelay = 0.25;
    // "Dance" is held this long: enough for the clip to start, which then plays to its end.
    static constexpr double kDanceHold = 0.25;
    // "Shake" likewise; with less motion the shake swings this share of its reach.
    static constexpr double kShakeHold = 0.1;
    static constexpr float kCalmShake = 0.35f;

    void Setup(int capacity);
    // Adopts the stack (bottom first) and makes each ball a child, keeping its world position.
    // Neither positions the balls nor evaluates completion.
    void SetupBalls(std::vector<BallComponent*> balls);

    BallComponent* Peek() const { return stack.back(); }
    BallComponent* Pop();
    void Push(BallComponent* ball);

    int Count() const { return static_cast<int>(stack.size()); }
    bool isEmpty() const { return stack.empty(); }
    bool IsFinished() const { return isFinished; }
    int Max() const { return max; }
    // The balls, top first.
    std::vector<BallComponent*> List() const { return {stack.rbegin(), stack.rend()}; }
    // The balls, bottom first (slot order).
    const std::vector<BallComponent*>& Stack() const { return stack; }
    float StartYPosition() const { return startYPosition; }
    float BallStepPosition() const { return ballStepPosition; }
    // Height of a slot above the flask's origin; slot 0 is the bottom.
    float SlotHeight(int slot) const {
        return startYPosition + static_cast<float>(slot) * ballStepPosition;
    }

    void Recalc();
    void Complete();
    void Uncomplete();
    void Dance(int blend);
    // A short shake from side to side: "no" to a ball it cannot take. Smaller with less motion.
    void Shake();

    // Set on the template.
    float startYPosition = 0.5f;
    float ballStepPosition = 1.0f;

private:
    engine::Task CompleteTask(uint64_t evaluation);
    void AnnounceComplete() const;
    engine::Task UncompleteTask(uint64_t evaluation);
    engine::Task DanceTask(int blend);
    engine::Task ShakeTask();
    int TopIndex() const { return stack.empty() ? 0 : stack.back()->Index(); }

    int max = 4;
    bool isFinished = false;
    std::vector<BallComponent*> stack;
    engine::Animator* animator = nullptr;
    // Every evaluation starts a delayed task; only the latest may decide the flask's state, so an
    // undo right after a completing drop cannot leave an unsorted flask marked finished.
    uint64_t evaluation_ = 0;
};
