#include <gtest/gtest.h>

#include "engine/ui/UIEventSystem.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "game/systems/LevelFinishingSystem.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

// Two moves from the win: b onto flask 1, then a onto flask 0; flasks 2 and 3 end empty.
const std::vector<std::string> kTwoMovesLeft{"aaa", "bbb", "ab", ""};
constexpr int kLevel = 5;  // past the tutorial, with every button

class LevelFinishingTest : public gametest::LevelSceneFixture {
protected:
    // Frames from now until the win begins, at most `limit`.
    int FramesUntilTheWin(int limit) {
        int frames = 0;
        while (!game().isBusy && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    static bool Dancing(FlaskComponent* flask) {
        return flask->gameObject()->GetComponent<engine::Animator>()->GetBool("Dance");
    }
};

TEST_F(LevelFinishingTest, ASortedBoardWithEmptyFlasksIsWonAfterTheLastFlaskSettles) {
    StartLevel(kLevel, kTwoMovesLeft);
    Move(2, 1);
    EXPECT_FALSE(game().isBusy);
    TapFlask(2);
    Wait(0.3);
    TapFlask(0);  // the winning drop starts now
    int frames = FramesUntilTheWin(120);
    // The flask settles 0.4 s after the drop and the board is looked at every fourth frame.
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 24 + 4 + 1);
    ASSERT_TRUE(game().isBusy);
    EXPECT_TRUE(Dancing(Flask(0)));
    EXPECT_EQ(State(), "Game");
    Wait(1.9);
    EXPECT_EQ(State(), "Game");
    Wait(0.2);
    EXPECT_EQ(State(), "Next_v2");
}

TEST_F(LevelFinishingTest, AFlaskSortedFromTheStartCountsOnlyOnceABallHasMoved) {
    StartLevel(kLevel, {"aaaa", "bbb", "b", "", ""});
    Move(2, 1);
    ASSERT_TRUE(Flask(1)->IsFinished());
    Wait(3.0);
    EXPECT_FALSE(game().isBusy) << "flask 0 was never evaluated";
    EXPECT_EQ(State(), "Game");
    Move(0, 3);
    Move(3, 0);
    EXPECT_TRUE(game().isBusy);
}

TEST_F(LevelFinishingTest, AnUndoOfTheWinningDropLeavesTheBoardUnwon) {
    StartLevel(kLevel, kTwoMovesLeft);
    Move(2, 1);
    std::vector<std::vector<int>> before = Board();
    TapFlask(2);
    Wait(0.3);
    TapFlask(0);
    Wait(0.1);
    ASSERT_TRUE(Button("undoButton")->Click());
    Wait(3.0);
    EXPECT_EQ(Board(), before);
    EXPECT_FALSE(game().isBusy);
    EXPECT_FALSE(Flask(0)->IsFinished());
    EXPECT_EQ(State(), "Game");
    Move(2, 0);
    EXPECT_TRUE(game().isBusy);
}

TEST_F(LevelFinishingTest, TapsDuringTheWinPauseDoNothing) {
    StartLevel(kLevel, kTwoMovesLeft);
    Move(2, 1);
    Move(2, 0);
    ASSERT_TRUE(game().isBusy);
    std::vector<std::vector<int>> board = Board();
    size_t history = game().moveCommands.size();
    // In the flask's own space: the flasks dance during the pause, the balls stay in their slots.
    glm::vec3 top = Flask(1)->Peek()->transform()->localPosition();
    TapFlask(1);
    TapFlask(3);
    Button("undoButton")->Click();
    Wait(0.5);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(game().moveCommands.size(), history);
    EXPECT_LT(glm::distance(Flask(1)->Peek()->transform()->localPosition(), top), 1e-4f);
}

// Once the win has begun only restart may leave the board: a press of any other HUD button in
// the pause loses neither the win nor its reward state.
struct WinPauseCase {
    const char* name;
    const char* button;
};

class WinPauseTest : public LevelFinishingTest,
                     public ::testing::WithParamInterface<WinPauseCase> {};

TEST_P(WinPauseTest, APressInThePauseKeepsTheWinAndTheBoard) {
    StartLevel(kLevel, kTwoMovesLeft);
    Wait(3.0);  // a video is ready for the bonus flask
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    Move(2, 1);
    Move(2, 0);
    ASSERT_TRUE(game().isBusy);
    ASSERT_EQ(State(), "Game");
    engine::Button* button = Button(GetParam().button);
    std::optional<glm::vec2> centre = engine::UIEventSystem::ScreenCentre(button);
    ASSERT_TRUE(centre);
    TapScreen(*centre);
    Wait(8.0);  // past the pause, and past any video the press might have started
    EXPECT_EQ(State(), "Next_v2");
    EXPECT_EQ(game().flasks.size(), kTwoMovesLeft.size());
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WinPauseTest,
                         ::testing::Values(WinPauseCase{"Shop", "shopButton"},
                                           WinPauseCase{"BonusFlask", "bonusFlaskButton"},
                                           WinPauseCase{"Undo", "undoButton"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelFinishingTest, ABonusFlaskVideoThatEndsInTheWinPauseAddsNoFlask) {
    StartLevel(kLevel, kTwoMovesLeft);
    ads->SetVideoLength(1.0);
    Wait(3.0);
    Move(2, 1);
    TapFlask(2);
    Wait(0.3);
    TapFlask(0);  // the winning drop; the flask settles 0.4 s later
    ASSERT_TRUE(Button("bonusFlaskButton")->Click());
    Wait(3.0);
    EXPECT_EQ(State(), "Next_v2");
    EXPECT_EQ(game().flasks.size(), kTwoMovesLeft.size());
}

TEST_F(LevelFinishingTest, RestartInTheWinPauseReplaysTheLevel) {
    StartLevel(kLevel, kTwoMovesLeft);
    Move(2, 1);
    Move(2, 0);
    ASSERT_TRUE(game().isBusy);
    TapScreen(*engine::UIEventSystem::ScreenCentre(Button("restartButton")));
    EXPECT_EQ(std::get<std::string>(*LastEvent("level_finish")->Param("result")), "restart");
    Frames(2);
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(player().level, kLevel);
    EXPECT_FALSE(game().isBusy);
}

TEST_F(LevelFinishingTest, MovingOnAfterTheWinReportsItAndStartsTheNextLevel) {
    StartLevel(kLevel, kTwoMovesLeft);
    Move(2, 1);
    Move(2, 0);
    Wait(2.1);
    ASSERT_EQ(State(), "Next_v2");
    Zolvan::Signals::Get<GameRestartSignal>().Dispatch(false);
    const sdk::AnalyticsEvent* finish = LastEvent("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(std::get<int32_t>(*finish->Param("level")), kLevel + 1);
    EXPECT_EQ(std::get<std::string>(*finish->Param("result")), "win");
    EXPECT_GE(std::get<int32_t>(*finish->Param("time")), 3);  // two moves and the pause
    EXPECT_EQ(player().level, kLevel + 1);
    Frames(2);
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(std::get<int32_t>(*LastEvent("level_start")->Param("level")), kLevel + 2);
    EXPECT_EQ(Text("levelText"), "Level " + std::to_string(kLevel + 2));
    EXPECT_FALSE(game().isBusy);
}

// The system alone, on a board that is already sorted.
class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zolvan::Signals::Clear();
        for (int colour = 0; colour < 2; ++colour) {
            FlaskComponent* flask = gametest::MakeFlask();
            gametest::Fill(flask, std::string(3, static_cast<char>('a' + colour)));
            flask->Push(gametest::MakeBall(colour));
            game.flasks.push_back(flask);
        }
        game.flasks.push_back(gametest::MakeFlask());
        gametest::Wait(world, 0.5);  // both filled flasks settle as complete
        ASSERT_TRUE(game.flasks[0]->IsFinished() && game.flasks[1]->IsFinished());
        haptics->played.clear();
        finishing = engine::GameObject::Create("finishing")->AddComponent<LevelFinishingSystem>();
        gametest::Inject(finishing, {&game});
    }
    void TearDown() override { Zolvan::Signals::Clear(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            finishing->OnRun();
            world.Tick(gametest::kFrame);
        }
    }

    engine::World world;
    std::shared_ptr<sdk::RecordingHaptics> haptics = std::make_shared<sdk::RecordingHaptics>();
    sdk::HapticFeedback::Scope hapticsScope{haptics};
    Zolvan::GameData game;
    LevelFinishingSystem* finishing = nullptr;
};

TEST_F(LevelCheckTest, NoCheckRunsWhileTheGameIsBusyAndTheWinStartsOnce) {
    game.isBusy = true;  // an undo is running
    Run(40);
    EXPECT_TRUE(haptics->played.empty());
    game.isBusy = false;
    Run(4);
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0].preset, sdk::HapticPreset::Success);
    EXPECT_TRUE(game.isBusy);
    Run(40);
    EXPECT_EQ(haptics->played.size(), 1u);
}

}  // namespace
