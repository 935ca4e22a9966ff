#pragma once
// The real scene for the reward screens and the rate-us prompt: a player record to start from,
// scene values changed for one test, a level won by taps, videos watched to the end.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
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
    void TearDown() override {
        SceneFixture::TearDown();
        if (!assetsCopy_.empty()) {
            std::filesystem::remove_all(assetsCopy_);
        }
    }

    // Registers the scene again from the shipped assets with `from` replaced by `to` in
    // scene.json; the error of the registration (empty when it worked).
    std::string ChangeSceneValue(const std::string& from, const std::string& to) {
        std::filesystem::path shipped = std::filesystem::path(FLASKSORT_SOURCE_DIR) / "assets";
        std::ifstream in(shipped / "scene.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string values = text.str();
        size_t at = values.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            values.replace(at, from.size(), to);
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: other test runs on the machine may run the same test at once.
        std::string name = std::string("flasksort-") + test->test_suite_name() + "-" +
                           test->name() + "-" + std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        assetsCopy_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(assetsCopy_);
        std::filesystem::create_directories(assetsCopy_);
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "scene.json") {
                std::filesystem::create_symlink(entry.path(),
                                                assetsCopy_ / entry.path().filename());
            }
        }
        std::ofstream(assetsCopy_ / "scene.json") << values;
        scene.reset();
        assets.reset();
        std::string error;
        assets = GameAssets::Load(assetsCopy_.string(), error);
        if (!assets) {
            return error;
        }
        scene = GameScene::Register(world, *assets, error);
        return error;
    }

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

private:
    std::filesystem::path assetsCopy_;
};

}  // namespace gametest
