/*
 * Connects the buttons of the rate prompt to the player's saved answer and decides when the prompt
 * is due. Each button gets two listeners, one that records the answer and one that dispatches
 * GameRestartSignal with false, which ReloadingSystem treats as a win and reloads on. Reward
 * screens ask IsRateDue and pass on through LeaveRewardScreen. The answer lives in the player data
 * as a five-star flag and a time until which the prompt stays away.
 */
#include "game/systems/RateusSystem.hpp"

#include <chrono>

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "game/systems/ReloadingSystem.hpp"
#include "sdk/analytics/Analytics.hpp"

namespace {
void GoToNextLevel() {
    Zolvan::Signals::Get<GameRestartSignal>().Dispatch(false);
}

// Plain ASCII ranges, so the result does not depend on the locale and accented letters fail.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

void RateusSystem::OnInit() {
    if (engine::Button* like = screen->LikeButton()) {
        like->onClick.AddListener([this] { Rate(); });
        like->onClick.AddListener(GoToNextLevel);
    }
    if (engine::Button* exit = screen->ExitButton()) {
        exit->onClick.AddListener([this] { Hide(); });
        exit->onClick.AddListener(GoToNextLevel);
    }
    if (engine::Button* dislike = screen->DislikeButton()) {
        dislike->onClick.AddListener([this] { Dislike(); });
        dislike->onClick.AddListener(GoToNextLevel);
    }
}

// The player's hideSeconds is a point in time on the prompt's clock, not a duration, and that
// second itself still counts as hidden. A dislike at 1000 with dislikeSeconds of 600 stores 1600,
// so the prompt may return from 1601 on. A like ends the matter before the clock or the level is
// looked at.
bool RateusSystem::IsRateAvailable() const {
    if (player->isFiveStars) {
        return false;
    }
    if (GetCurrentTIme() <= player->hideSeconds) {
        return false;
    }
    return player->level >= afterLevel;
}

void RateusSystem::Rate() {
    player->isFiveStars = true;
    OnRated(5);
    engine::StartAppTask(OpenStoreLater(StoreUrl(), animationTime + kStoreDelay));
}

// Static, with the url taken by value: the coroutine keeps its own copy and touches no member, so
// it can outlive the system that started it.
engine::Task RateusSystem::OpenStoreLater(std::string url, float delay) {
    co_await engine::Delay{delay};
    engine::World::Current().application().OpenURL(url);
}

void RateusSystem::Hide() {
    HideFor(hideSeconds);
}

void RateusSystem::Dislike() {
    HideFor(dislikeSeconds);
}

void RateusSystem::HideFor(int64_t seconds) {
    // Must come first, as the next line counts from the vote time stored here.
    SetTime();
    player->hideSeconds = player->lastVoteSeconds + seconds;
    OnRated(0);
}

void RateusSystem::SetTime() {
    player->lastVoteSeconds = GetCurrentTIme();
}

int64_t RateusSystem::GetCurrentTIme() const {
    auto since = engine::World::Current().clock().UtcNow() - startTime;
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

void RateusSystem::OnRated(int stars) {
    // Not flushed here: the level report of the same click flushes it.
    sdk::Analytics::Instance().Report(
        "rate_us", {{"show_reason", std::string("new_player")}, {"rate_result", stars}});
}

// Walks the id one segment at a time. For "a.b" start goes 0, 2, 4 and the loop ends with two
// segments.
bool RateusSystem::IsValidApplicationId(const std::string& id) {
    int segments = 0;
    size_t start = 0;
    // With <= a trailing dot still gets a pass: "a." comes back with start at 2, finds an empty
    // segment and fails. An empty id fails the same way.
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string::npos) {
            end = id.size();
        }
        // The empty check stands first so that id[start] is read only when the segment has a
        // character.
        if (end == start || !IsLetter(id[start])) {
            return false;
        }
        for (size_t i = start; i < end; ++i) {
            if (!IsLetter(id[i]) && !IsDigit(id[i]) && id[i] != '_') {
                return false;
            }
        }
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}

bool RateusSystem::IsRateDue() {
    RateusSystem* rate = Zolvan::Bootstrap::GetSystem<RateusSystem>();
    return rate && rate->IsRateAvailable();
}

void RateusSystem::LeaveRewardScreen(bool rate) {
    if (rate) {
        // The reward is saved before the prompt opens; the live level moves on only when one of
        // the prompt's buttons dispatches the restart.
        ReloadingSystem::KeepReward();
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Rate);
    } else {
        GoToNextLevel();
    }
}
