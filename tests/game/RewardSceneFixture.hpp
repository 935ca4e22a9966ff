#pragma once
// The real scene for the reward screens and the rate-us prompt: a player record to start from,
// scene values changed for one test, a level won by taps, videos watched to the end.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "framework/UIManager.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/game/SceneFixture.hpp"

namespace gametest {

class RewardSceneFixture : public SceneFixture {
protected:
    // The reward state that follows a won level.
    void UseRewardState(const std::string& state) {
        ASSERT_EQ(
            ChangeSceneValue("\"nextState\": \"Next_v2\"", "\"nextState\": \"" + state + "\""), "");
    }

    // Starts the scene for a player on `level` (zero-based) and lets the first video load.
    void StartAt(int level, Zolvan::PlayerData saved = {}) {
        saved.level = level;
        Save(saved);
        Start();
        Wait(1.0);
    }
    // A player who rated already, so the prompt never gets in the way.
    static Zolvan::PlayerData Rated() {
        Zolvan::PlayerData saved;
        saved.isFiveStars = true;
        return saved;
    }

    // Plays the current level's shortest solution by taps and waits for the reward state.
    void PlayToTheEnd() {
        gametest::SceneFixture::PlayToTheEnd();
        Wait(2.5);
    }

    // Clicks and lets the reload that the click may start happen, with the next start-up.
    void Press(engine::Button* button) {
        ASSERT_TRUE(Visible(button)) << button->gameObject()->name() << " is not on screen";
        button->Click();
        Frames(2);
    }
    // Plays the video a rewarded button asked for to its end.
    void WatchVideo() {
        ASSERT_TRUE(ads->videoPlaying());
        Wait(ads->videoLength() + 0.2);
    }

    template <class T>
    static T* Screen() {
        return Zolvan::UIManager::GetUIScreen<T>();
    }
    static bool Visible(const engine::Component* widget) {
        return widget->gameObject()->activeInHierarchy();
    }
    static bool Visible(const engine::GameObject* object) { return object->activeInHierarchy(); }
    int Money() { return player().currency.money; }
    // Whether a rewarded video was asked for this placement since the last flush.
    bool VideoAskedFor(const std::string& placement) {
        sdk::Analytics::Instance().Flush();
        for (const sdk::AnalyticsEvent& event : analyticsSink->events) {
            if (event.name == "video_ads_available" &&
                std::get<std::string>(*event.Param("placement")) == placement) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace gametest
