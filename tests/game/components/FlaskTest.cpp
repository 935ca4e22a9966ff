/*
 * Drives a flask by pushing and popping balls, lets world time pass, and checks the animator, the
 * finished flag, the signal and the haptics. A push or a pop starts an evaluation whose result
 * arrives later: about 0.4 s for a completed flask, 0.25 s otherwise. The fixture records each
 * signal with the time it came, so tests can check order and delay as well as content. Signals and
 * haptics are reached through shared access points, which the fixture sets up and clears around
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/signals/Signals.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"
#include "sdk/haptics/HapticFeedback.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"
#include "tests/game/GameTestSupport.hpp"

using gametest::Fill;
using gametest::kFrame;
using gametest::MakeBall;
using gametest::MakeFlask;

namespace {

// One received signal: its three arguments, and the world time in seconds when it arrived.
struct Finished {
    FlaskComponent* flask;
    int index;
    bool finished;
    double at;
};

class FlaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The signals outlive a single test, so listeners left from before are dropped first. The
        // new listener holds this fixture's address, which is why TearDown clears again before the
        // fixture goes.
        Zolvan::Signals::Clear();
        Zolvan::Signals::Get<FlaskFinishedSignal>().AddListener(
            [this](FlaskComponent* flask, int index, bool finished) {
                events.push_back({flask, index, finished, world.time().time});
            });
    }
    void TearDown() override { Zolvan::Signals::Clear(); }

    engine::World world;
    // Declared before the scope, which is built from it; members are initialised in order of
    // declaration.
    std::shared_ptr<sdk::RecordingHaptics> haptics = std::make_shared<sdk::RecordingHaptics>();
    sdk::HapticFeedback::Scope hapticsScope{haptics};
    std::vector<Finished> events;
};

TEST_F(FlaskTest, TheFourthBallOfAColourJumpsThenFinishesWithItsSignalAndHaptic) {
    FlaskComponent* flask = MakeFlask();
    // Letters stand for colour numbers from a = 0, so "ccc" is three balls of colour 2 and the
    // next push completes the flask.
    Fill(flask, "ccc");
    auto* animator = flask->gameObject()->GetComponent<engine::Animator>();
    flask->Push(MakeBall(2));
    // At 0.3 s the jump is still running and the flask not yet finished; 0.1 s more reaches the
    // end of the wait at 0.4 s.
    gametest::Wait(world, 0.3);
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_FALSE(flask->IsFinished());
    gametest::Wait(world, 0.1);
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_TRUE(flask->IsFinished());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 2);
    EXPECT_TRUE(events[0].finished);
    EXPECT_NEAR(events[0].at, 0.4, kFrame);
    ASSERT_EQ(haptics->played.size(), 1u);
}

TEST_F(FlaskTest, EveryOtherEvaluationReportsNotFinishedAfterAQuarterSecond) {
    FlaskComponent* mixed = MakeFlask();
    Fill(mixed, "abc");
    mixed->Push(MakeBall(0));
    FlaskComponent* single = MakeFlask();
    Fill(single, "b");
    // Popping the lone ball of colour 1 leaves the flask empty, so its signal carries 0 and not
    // the colour that left.
    single->Pop();
    gametest::Wait(world, 0.5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].flask, mixed);
    EXPECT_EQ(events[0].index, 0);  // the new top ball's colour
    EXPECT_FALSE(events[0].finished);
    EXPECT_NEAR(events[0].at, 0.25, kFrame);
    EXPECT_EQ(events[1].index, 0);  // an empty flask reports colour 0
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(FlaskTest, AFlaskBuiltCompleteIsNotFinishedUntilABallMoves) {
    FlaskComponent* flask = MakeFlask();
    Fill(flask, "aaaa");
    // Well past both delays, so a pending evaluation from filling would have shown itself by now.
    gametest::Wait(world, 1.0);
    EXPECT_FALSE(flask->IsFinished());
    EXPECT_TRUE(events.empty());
}

TEST_F(FlaskTest, TheLatestEvaluationDecidesWhenAnUndoFollowsTheCompletingDrop) {
    // The drop completes the flask; 0.1 s later the ball leaves again. The earlier completion
    // must not mark an unsorted flask finished when its wait ends after the later evaluation's.
    FlaskComponent* flask = MakeFlask();
    Fill(flask, "ddd");
    BallComponent* ball = MakeBall(3);
    flask->Push(ball);
    // The completing drop at 0 s would report at 0.4 s, the pop at 0.1 s reports at 0.35 s.
    // Waiting a full second passes both, and a single signal, the pop's, may come.
    gametest::Wait(world, 0.1);
    flask->Pop();
    gametest::Wait(world, 1.0);
    EXPECT_FALSE(flask->IsFinished());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].finished);
    EXPECT_TRUE(haptics->played.empty());
    EXPECT_FALSE(flask->gameObject()->GetComponent<engine::Animator>()->GetBool("Jump"));
}

TEST_F(FlaskTest, ListGivesTheTopFirstAndBallsBecomeChildrenKeepingTheirPlace) {
    FlaskComponent* flask = MakeFlask({5, 0, 0});
    BallComponent* a = MakeBall(0);
    BallComponent* b = MakeBall(1);
    BallComponent* c = MakeBall(2);
    // The flask stands at x = 5, so a ball whose local position was kept on the change of parent
    // would move; its world position must stay within 1e-5.
    a->transform()->SetPosition({1, 2, 3});
    flask->Push(a);
    flask->Push(b);
    flask->Push(c);
    EXPECT_THAT(flask->List(), ::testing::ElementsAre(c, b, a));
    EXPECT_EQ(a->transform()->parent(), flask->transform());
    EXPECT_LT(glm::distance(a->transform()->position(), glm::vec3(1, 2, 3)), 1e-5f);
    EXPECT_EQ(flask->Peek(), c);
}

TEST_F(FlaskTest, DanceSetsItsParametersForAQuarterSecond) {
    FlaskComponent* flask = MakeFlask();
    auto* animator = flask->gameObject()->GetComponent<engine::Animator>();
    // Set beforehand to show that Dance turns a running jump off.
    animator->SetBool("Jump", true);
    flask->Dance(1);
    EXPECT_TRUE(animator->GetBool("Dance"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(animator->GetFloat("Blend"), 1.0f);
    gametest::Wait(world, 0.25);
    EXPECT_FALSE(animator->GetBool("Dance"));
}

}  // namespace
