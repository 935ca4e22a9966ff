#pragma once
// The real game scene, from the shipped assets, with recording SDK stand-ins and a fixed clock:
// the level is played through the engine's input, as a player would.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/SaveExtension.hpp"
#include "game/automation/FlaskTapPoint.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/scene/GameScene.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/analytics/BufferedAnalytics.hpp"
#include "sdk/analytics/RecordingAnalyticsSink.hpp"
#include "sdk/haptics/HapticFeedback.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"
#include "sdk/social/SimulatedSocialSdk.hpp"
#include "sdk/social/Social.hpp"

namespace gametest {

class SceneFixture : public ::testing::Test {
protected:
    // The length of one simulated frame. The helpers tick by this amount, so a wait in seconds is
    // a whole number of these frames.
    static constexpr float kStep = 1.0f / 60.0f;

    // Clock and random seed are set before anything loads, so registration and start-up already
    // see fixed values. A failed assertion here ends SetUp, and GoogleTest then skips the test
    // body.
    void SetUp() override {
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 9, 0, 0));
        world.random().Seed(7);
        std::string error;
        assets = GameAssets::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
        ASSERT_TRUE(assets) << error;
        scene = GameScene::Register(world, *assets, error);
        ASSERT_TRUE(scene) << error;
    }

    // The scene was registered with a reference to the assets, so it is released before them. The
    // asset copy goes last; remove_all deletes the symbolic links themselves, not the shipped
    // files they point to.
    void TearDown() override {
        scene.reset();
        assets.reset();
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
        // Only the first occurrence is replaced, so `from` must be long enough to single out the
        // intended value. When the text is absent the test fails, but registration still goes on
        // with the values unchanged.
        size_t at = values.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            values.replace(at, from.size(), to);
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: other test runs on the machine may run the same test at once.
        std::string name = std::string("flasksort-") + test->test_suite_name() + "-" +
                           test->name() + "-" + std::to_string(::getpid());
        // Parameterised tests have slashes in their names, as in Coins/ShopMoneyTest, which would
        // otherwise turn the one folder name into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        assetsCopy_ = std::filesystem::temp_directory_path() / name;
        // A folder left by a run that ended before TearDown may carry the same name, and
        // create_symlink reports an error when its link already exists.
        std::filesystem::remove_all(assetsCopy_);
        std::filesystem::create_directories(assetsCopy_);
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "scene.json") {
                // Linked rather than copied, so only scene.json differs from the shipped assets. A
                // link keeps its target path as given, so the source directory has to be an
                // absolute path.
                std::filesystem::create_symlink(entry.path(),
                                                assetsCopy_ / entry.path().filename());
            }
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the assets are loaded from it.
        std::ofstream(assetsCopy_ / "scene.json") << values;
        scene.reset();
        assets.reset();
        std::string error;
        assets = GameAssets::Load(assetsCopy_.string(), error);
        if (!assets) {
            return error;
        }
        // Registers into the same world that SetUp used. After a failed load this point is not
        // reached and `scene` stays null.
        scene = GameScene::Register(world, *assets, error);
        return error;
    }

    // Loads the scene and runs its first frame (the start-up).
    void Start() {
        world.LoadSceneNow(0);
        world.Tick(kStep);
    }

    // Stores a player record as an earlier run would have left it.
    void Save(const Zolvan::PlayerData& data) { Zolvan::SaveExtension::Save(data, "saveKey"); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kStep);
        }
    }
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

    // This and the next two accessors dereference what the bootstrap holds without a check, so
    // they belong after the start-up.
    Zolvan::GameData& game() { return *Zolvan::Bootstrap::CurrentGameData(); }
    Zolvan::PlayerData& player() { return *Zolvan::Bootstrap::playerData; }
    std::string State() { return Zolvan::Bootstrap::fsm->CurrentStateName(); }

    // A tap on flask i, through the camera and the physics ray cast.
    void TapFlask(size_t i) {
        std::optional<glm::vec2> point = FlaskTapPoint(*game().flasks.at(i), *game().camera);
        // A fatal assertion leaves only this helper. The failure is recorded, but the calling test
        // carries on without the tap.
        ASSERT_TRUE(point) << "flask " << i << " cannot be tapped";
        TapScreen(*point);
    }
    void TapScreen(glm::vec2 point) {
        world.input().Queue({engine::PointerEvent::Type::Down, point});
        world.input().Queue({engine::PointerEvent::Type::Up, point});
        world.Tick(kStep);
    }

    // The shipped first level ("aaab", "bb", "ab") opened by taps: flask 0's top ball and then
    // flask 2's go onto flask 1, which the second drop completes.
    void CompleteFlaskOneOfLevelOne() {
        TapFlask(0);
        TapFlask(1);
        Wait(0.6);
        TapFlask(2);
        TapFlask(1);
    }

    // Plays the current level's shortest solution by taps.
    void PlayToTheEnd() {
        // The solution is worked out from the level's configured puzzle, not from the balls as
        // they stand now, so it fits only a board on which no move has been made yet.
        SolveResult result = LevelSolver().Solve(game().levelConfig->Puzzles());
        ASSERT_EQ(result.status, SolveResult::Status::Solvable);
        for (const LevelMove& move : result.solution) {
            TapFlask(static_cast<size_t>(move.from));
            TapFlask(static_cast<size_t>(move.to));
            // 36 frames for the pour to play out before the next pair of taps.
            Wait(0.6);
        }
    }

    // Gives the first button whose object has this name, or null when there is none.
    engine::Button* Button(const std::string& name) {
        for (engine::Button* button : world.FindObjectsOfType<engine::Button>(true)) {
            if (button->gameObject()->name() == name) {
                return button;
            }
        }
        return nullptr;
    }

    // Colour slots per flask, bottom first.
    std::vector<std::vector<int>> Board() {
        std::vector<std::vector<int>> board;
        for (FlaskComponent* flask : game().flasks) {
            std::vector<int> balls;
            for (BallComponent* ball : flask->Stack()) {
                balls.push_back(ball->Index());
            }
            board.push_back(balls);
        }
        return board;
    }

    std::vector<std::string> EventNames() const { return analyticsSink->names(); }
    // Searches from the newest event back, and gives null when none matches. Events pass through
    // the buffered analytics first, so flush before looking here. The pointer refers into the
    // sink's own list.
    const sdk::AnalyticsEvent* LastEvent(const std::string& name) const {
        for (auto it = analyticsSink->events.rbegin(); it != analyticsSink->events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Declared first and so destroyed last, after the scopes and whatever is left of the scene and
    // assets.
    engine::World world;
    engine::ScopedLogRecorder log;
    // Must stay above analyticsScope, whose initialiser uses it; haptics and ads stand above their
    // scopes for the same reason.
    std::shared_ptr<sdk::RecordingAnalyticsSink> analyticsSink =
        std::make_shared<sdk::RecordingAnalyticsSink>();
    sdk::Analytics::Scope analyticsScope{std::make_shared<sdk::BufferedAnalytics>(analyticsSink)};
    std::shared_ptr<sdk::RecordingHaptics> haptics = std::make_shared<sdk::RecordingHaptics>();
    sdk::HapticFeedback::Scope hapticsScope{haptics};
    std::shared_ptr<sdk::SimulatedRewardedVideoSdk> ads =
        std::make_shared<sdk::SimulatedRewardedVideoSdk>();
    sdk::RewardedVideo::Scope adsScope{ads};
    sdk::Social::Scope socialScope{std::make_shared<sdk::SimulatedSocialSdk>()};
    std::unique_ptr<GameAssets> assets;
    std::unique_ptr<GameScene> scene;

private:
    // Empty unless ChangeSceneValue ran, which is how TearDown knows whether there is a folder to
    // delete.
    std::filesystem::path assetsCopy_;
};

}  // namespace gametest
