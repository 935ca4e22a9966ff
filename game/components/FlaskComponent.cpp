/*
 * Keeps a flask's balls in a vector whose back is the top ball, and turns each push or pop into a
 * delayed verdict on completeness. Recalc chooses Complete or Uncomplete, and either one starts a
 * task stamped with a fresh evaluation number. A task that wakes to find a newer number gives up,
 * so the latest verdict alone sets isFinished and dispatches FlaskFinishedSignal. Setup has to
 * come before SetupBalls, because it empties the stack.
 */
#include "game/components/FlaskComponent.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "framework/signals/Signals.hpp"
#include "game/configs/ActionType.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"
#include "game/services/PlayHaptic.hpp"
#include "game/services/SFXSingletonManager.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"

void FlaskComponent::Setup(int capacity) {
    stack.clear();
    isFinished = false;
    max = capacity;
    animator = gameObject()->GetComponent<engine::Animator>();
    ++evaluation_;  // a task still pending from the copy's last use has no say any more
}

void FlaskComponent::SetupBalls(std::vector<BallComponent*> balls) {
    stack = std::move(balls);
    for (BallComponent* ball : stack) {
        ball->transform()->SetParent(transform(), true);
    }
}

// Needs a ball in the flask, since back() and pop_back() are undefined on an empty vector. The
// ball stays a child of this flask until something else gives it a new parent.
BallComponent* FlaskComponent::Pop() {
    BallComponent* ball = stack.back();
    stack.pop_back();
    Recalc();
    return ball;
}

void FlaskComponent::Push(BallComponent* ball) {
    ball->transform()->SetParent(transform(), true);
    stack.push_back(ball);
    Recalc();
}

void FlaskComponent::Recalc() {
    // One count tests for both full and single-coloured. With max 4, colours 2 2 2 2 give 4 and
    // complete the flask, while 2 2 2 and 1 2 2 2 both give 3. An empty flask counts 0.
    int same = 0;
    if (!stack.empty()) {
        int top = stack.back()->Index();
        for (BallComponent* ball : stack) {
            same += ball->Index() == top ? 1 : 0;
        }
    }
    if (same == max) {
        Complete();
    } else {
        Uncomplete();
    }
}

void FlaskComponent::Complete() {
    engine::StartTask(this, CompleteTask(++evaluation_));
}

void FlaskComponent::Uncomplete() {
    engine::StartTask(this, UncompleteTask(++evaluation_));
}

void FlaskComponent::Dance(int blend) {
    engine::StartTask(this, DanceTask(blend));
}

void FlaskComponent::Shake() {
    engine::StartTask(this, ShakeTask());
}

engine::Task FlaskComponent::CompleteTask(uint64_t evaluation) {
    co_await engine::Delay{kCompleteDelay};
    if (evaluation != evaluation_) {
        co_return;
    }
    if (animator && !SettingsSingleton::ReduceMotion()) {
        animator->SetBool("Jump", true);
    }
    co_await engine::Delay{kJumpHold};
    // Lowered before the second check, so a verdict overtaken during the hold does not leave
    // "Jump" raised.
    if (animator) {
        animator->SetBool("Jump", false);
    }
    if (evaluation != evaluation_) {
        co_return;
    }
    isFinished = true;
    Zolvan::Signals::Get<FlaskFinishedSignal>().Dispatch(this, TopIndex(), true);
    AnnounceComplete();
    if (SFXSingletonManager* sounds = SFXSingletonManager::Instance()) {
        sounds->PlaySFX(ActionType::CompletePuzzle);
    }
    PlayHaptic(sdk::HapticPreset::SoftImpact);
}

void FlaskComponent::AnnounceComplete() const {
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    size_t index = 0;
    while (game && index < game->flasks.size() && game->flasks[index] != this) {
        ++index;
    }
    Announcer::Say(
        game::PlayerText("announce.complete", "Flask {0} is complete: {1}.",
                         {Announcer::FlaskNumber(index), Announcer::ColourName(TopIndex())}));
}

// Runs after every evaluation that finds the flask incomplete, so listeners also get a false for
// flasks that were not finished before. Until the pause ends, isFinished keeps its old value.
engine::Task FlaskComponent::UncompleteTask(uint64_t evaluation) {
    co_await engine::Delay{kUncompleteDelay};
    if (evaluation != evaluation_) {
        co_return;
    }
    isFinished = false;
    Zolvan::Signals::Get<FlaskFinishedSignal>().Dispatch(this, TopIndex(), false);
}

engine::Task FlaskComponent::DanceTask(int blend) {
    if (animator) {
        animator->SetBool("Dance", true);
        animator->SetBool("Jump", false);
        animator->SetFloat("Blend", static_cast<float>(blend));
    }
    co_await engine::Delay{kDanceHold};
    if (animator) {
        animator->SetBool("Dance", false);
    }
}

engine::Task FlaskComponent::ShakeTask() {
    if (!animator) {
        co_return;
    }
    animator->SetFloat("ShakeSize", SettingsSingleton::ReduceMotion() ? kCalmShake : 1.0f);
    animator->SetBool("Shake", true);
    co_await engine::Delay{kShakeHold};
    animator->SetBool("Shake", false);
}
