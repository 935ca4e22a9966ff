#include "game/systems/HintSystem.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/BallComponent.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/services/Announcer.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"
#include "game/systems/DeadEndSystem.hpp"
#include "game/systems/LevelFinishingSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "sdk/analytics/Analytics.hpp"

namespace {

// The target's far wall glows warm and breathes: it lies behind the balls, so no ball takes its
// colour, and it lights the room the ball will fill.
constexpr glm::vec4 kGlow{1.0f, 0.78f, 0.2f, 1.0f};
constexpr float kBreathsPerSecond = 1.2f;
// The source's top ball rises this much of a slot and bobs, as if it wanted to be lifted.
constexpr float kRise = 0.45f;

FlaskColoringComponent* Coloring(FlaskComponent* flask) {
    return flask ? flask->gameObject()->GetComponent<FlaskColoringComponent>() : nullptr;
}

}  // namespace

void HintSystem::OnInit() {
    shown.reset();
    lifted = false;
    pending = false;
    freeLeft = freeHints;
    engine::Button* button = screen->HintButton();
    if (!button) {
        return;
    }
    const bool offered = player->level >= fromLevel;
    button->gameObject()->SetActive(offered);
    if (!offered) {
        return;
    }
    button->onClick.AddListener([this] { OnButtonPress(); });
    screen->ShowHintCost(freeLeft <= 0);
    // After the moving system (0) and the tutorial (1): the tap is already queued.
    Zolvan::Signals::Get<FlaskSelectedSignal>().AddListener(
        [this](FlaskComponent* tapped) { OnTapped(tapped); }, 2);
    // A new flask or an undone move makes another board: the hint was for the old one.
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { Clear(); }, 2);
    if (engine::Button* undo = screen->UndoButton()) {
        undo->onClick.AddListener([this] { Clear(); });
    }
}

void HintSystem::OnDispose() {
    // Flasks go back to their pool: none may glow in the next attempt.
    Clear();
}

void HintSystem::OnRun() {
    if (!shown) {
        return;
    }
    if (Won()) {
        Clear();
        return;
    }
    const float time = static_cast<float>(engine::World::Current().time().time);
    const float breath = 0.5f + 0.5f * std::sin(time * kBreathsPerSecond * 6.2831853f);
    glm::vec4 glow = kGlow;
    // Past full opacity: the far wall is lit (see the glass shader), more or less as it breathes.
    glow.a = 1.55f + 0.45f * breath;
    if (!lifted) {
        Raise(kRise * (0.75f + 0.25f * breath));
    }
    if (FlaskColoringComponent* target = Coloring(FlaskAt(shown->move.to))) {
        target->GlowBehind(glow);
    }
}

void HintSystem::Raise(float height) {
    FlaskComponent* source = FlaskAt(shown ? shown->move.from : -1);
    BallComponent* ball = source && !source->isEmpty() ? source->Peek() : nullptr;
    // A ball on its way somewhere (a lift, an undo) belongs to its move.
    if (raised && raised.Get() != ball) {
        Lower();
    }
    if (!ball || engine::Tweens().IsTweening(ball->transform())) {
        return;
    }
    raised = ball;
    ball->transform()->SetLocalPosition(
        {0.0f, 0.0f, source->SlotHeight(source->Count() - 1) + height});
}

void HintSystem::Lower() {
    BallComponent* ball = raised.Get();
    raised = nullptr;
    if (!ball || engine::Tweens().IsTweening(ball->transform())) {
        return;
    }
    // Back into its slot, if it is still the top ball of a flask and not lifted from it.
    auto* flask = ball->transform()->parent()
                      ? ball->transform()->parent()->gameObject()->GetComponent<FlaskComponent>()
                      : nullptr;
    auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
    if (flask && !flask->isEmpty() && flask->Peek() == ball &&
        !(mover && mover->Selected() == flask)) {
        ball->transform()->SetLocalPosition({0.0f, 0.0f, flask->SlotHeight(flask->Count() - 1)});
    }
}

void HintSystem::OnButtonPress() {
    if (Won() || pending || shown) {
        return;
    }
    if (freeLeft > 0) {
        engine::StartTask(this, GiveWhenStill(Source::Free));
        return;
    }
    // A board with no way out gets the notice, not a video for nothing.
    if (auto* deadEnd = Zolvan::Bootstrap::GetSystem<DeadEndSystem>();
        deadEnd && deadEnd->Stuck()) {
        return;
    }
    if (AdsSingleton* ads = AdsSingleton::Instance()) {
        ads->ShowRewarded(this, &HintSystem::OnADSuccess, "hint");
    }
}

void HintSystem::OnADSuccess() {
    if (Won() || pending || shown) {
        return;
    }
    engine::StartTask(this, GiveWhenStill(Source::Video));
}

engine::Task HintSystem::GiveWhenStill(Source source) {
    pending = true;
    while (game->BoardBusy()) {
        co_await engine::NextFrame{};
    }
    pending = false;
    if (Won()) {
        co_return;
    }
    auto* deadEnd = Zolvan::Bootstrap::GetSystem<DeadEndSystem>();
    if (!deadEnd) {
        co_return;
    }
    Hint hint = deadEnd->Finder().Find(LiveBoard::Of(game->flasks));
    if (hint.verdict != Hint::Verdict::Move) {
        co_return;
    }
    if (source == Source::Free) {
        --freeLeft;
        screen->ShowHintCost(freeLeft <= 0);
    }
    sdk::Analytics::Instance().Report(
        "hint", {{"level", player->level + 1},
                 {"source", std::string(source == Source::Free ? "free" : "video")}});
    sdk::Analytics::Instance().Flush();
    Show(hint);
}

void HintSystem::Show(const Hint& hint) {
    shown = hint;
    lifted = false;
    Announcer::Say(game::PlayerText("announce.hint", "Hint: move from flask {0} to flask {1}.",
                                    {Announcer::FlaskNumber(static_cast<size_t>(hint.move.from)),
                                     Announcer::FlaskNumber(static_cast<size_t>(hint.move.to))}));
    // A ball lifted from another flask goes back first, so the hint's two taps mean what it says;
    // the hinted ball already lifted leaves only the drop to show.
    if (auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
        mover && mover->Selected()) {
        FlaskComponent* source = FlaskAt(hint.move.from);
        if (mover->Selected() == source) {
            lifted = true;
        } else {
            mover->OnSelect(mover->Selected());
        }
    }
    OnRun();
}

void HintSystem::Clear() {
    if (!shown) {
        return;
    }
    if (FlaskColoringComponent* coloring = Coloring(FlaskAt(shown->move.to))) {
        coloring->StopGlowing();
    }
    if (!lifted) {
        Lower();
    }
    raised = nullptr;
    shown.reset();
    lifted = false;
}

void HintSystem::OnTapped(FlaskComponent* tapped) {
    if (!shown) {
        return;
    }
    FlaskComponent* source = FlaskAt(shown->move.from);
    // The first tap, on the hinted flask, lifts its ball: the target glows on for the drop.
    if (!lifted && tapped == source) {
        // The lift takes the risen ball up from where it is.
        lifted = true;
        raised = nullptr;
        return;
    }
    Clear();
}

FlaskComponent* HintSystem::FlaskAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= game->flasks.size()) {
        return nullptr;
    }
    return game->flasks[static_cast<size_t>(index)];
}

bool HintSystem::Won() const {
    auto* finishing = Zolvan::Bootstrap::GetSystem<LevelFinishingSystem>();
    return finishing && finishing->Won();
}
