#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/RateUIScreen.hpp"

// Asks the player to rate the game after a won level: from a configured level on, never again
// after a like, and not again for a while after a dislike or a close. A like opens the game's
// page in the app store.
class RateusSystem : public Zolvan::GameSystemWithScreen<RateUIScreen>, public Zolvan::IIniting {
public:
    static constexpr const char* kStoreLink = "market://details?id=";
    static constexpr float kStoreDelay = 0.15f;

    void OnInit() override;
    bool IsRateAvailable() const;

    void Rate();
    void Dislike();
    void Hide();
    // Seconds on the prompt's clock (since startTime); 64 bits, which no clock wraps.
    int64_t GetCurrentTIme() const;
    std::string StoreUrl() const { return kStoreLink + googlePlayID; }

    // A store application id: dot-separated segments of letters, digits and underscores, each
    // starting with a letter, at least two of them ("com.example.game").
    static bool IsValidApplicationId(const std::string& id);
    // Where a reward screen goes on: to the prompt when it is due, else to the next level.
    static bool IsRateDue();
    static void LeaveRewardScreen(bool rate);

    // Set with the scene (durations in seconds).
    std::string googlePlayID;
    float animationTime = 0.0f;
    int32_t hideSeconds = 0;
    int32_t dislikeSeconds = 0;
    int32_t afterLevel = 0;

    engine::UtcTime startTime = engine::MakeUtc(2000, 1, 1);

private:
    void SetTime();
    void HideFor(int64_t seconds);
    void OnRated(int stars);
    // Owned by the application: it runs after the reload the same click starts.
    static engine::Task OpenStoreLater(std::string url, float delay);
};
