#include <gtest/gtest.h>

#include "framework/signals/Signals.hpp"
#include "game/commands/MoveCommand.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "tests/game/GameTestSupport.hpp"

using gametest::Fill;
using gametest::MakeFlask;
using gametest::Wait;

namespace {

class MovingBallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zolvan::Signals::Clear();
        config.moveTime = 0.2f;
        config.moveYPos = 6.0f;
        config.parallel = false;
        config.bounceTimeMult = 1.0f;
        mover = engine::GameObject::Create("mover")->AddComponent<MovingBallsSystem>();
        gametest::Inject(mover, {&game, &config});
        mover->OnInit();
        a = Flask(-3, "ab");
        b = Flask(-1, "");
        c = Flask(1, "a");
        d = Flask(3, "abbb");
    }
    void TearDown() override { Zolvan::Signals::Clear(); }

    FlaskComponent* Flask(float x, const std::string& balls) {
        FlaskComponent* flask = MakeFlask({x, 0, 0});
        Fill(flask, balls);
        game.flasks.push_back(flask);
        return flask;
    }
    void Tap(FlaskComponent* flask) { Zolvan::Signals::Get<FlaskSelectedSignal>().Dispatch(flask); }
    static float Height(BallComponent* ball) { return ball->transform()->position().y; }

    engine::World world;
    Zolvan::GameData game;
    BallMovingConfig config;
    MovingBallsSystem* mover = nullptr;
    FlaskComponent *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(MovingBallsTest, ATapLiftsTheTopBallAndASecondTapOnTheSameFlaskPutsItBack) {
    BallComponent* top = a->Peek();
    Tap(a);
    Wait(world, 0.2);
    EXPECT_FLOAT_EQ(Height(top), 6.0f);
    EXPECT_EQ(game.moveCommands.size(), 1u);
    EXPECT_EQ(mover->Selected(), a);

    Tap(a);
    Wait(world, 0.25);
    EXPECT_NEAR(Height(top), a->SlotHeight(1), 1e-4f);
    EXPECT_TRUE(game.moveCommands.empty());
    EXPECT_EQ(mover->Selected(), nullptr);
}

TEST_F(MovingBallsTest, ALiftedBallDropsIntoAnEmptyFlask) {
    BallComponent* top = a->Peek();
    Tap(a);
    Tap(b);  // queued while the lift runs
    Wait(world, 1.0);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(b->Peek(), top);
    EXPECT_EQ(game.moveCommands.size(), 2u);
    EXPECT_EQ(mover->Selected(), nullptr);
    glm::vec3 rest = top->transform()->position();
    EXPECT_NEAR(rest.x, -1.0f, 1e-4f);
    EXPECT_NEAR(rest.y, b->SlotHeight(0), 1e-4f);
}

TEST_F(MovingBallsTest, AFlaskThatCannotTakeTheBallGetsTheSelectionInstead) {
    // c's top is another colour; d is full. Either way the lifted ball goes back and the tapped
    // flask's top ball rises, one after the other.
    for (FlaskComponent* target : {c, d}) {
        BallComponent* lifted = a->Peek();
        Tap(a);
        Wait(world, 0.3);
        Tap(target);
        Wait(world, 0.1);
        EXPECT_GT(Height(lifted), a->SlotHeight(1) + 0.5f) << "still sinking";
        EXPECT_LT(Height(target->Peek()), 1.0f + target->SlotHeight(target->Count() - 1))
            << "the rise waits for the ball to sink";
        Wait(world, 0.5);
        EXPECT_NEAR(Height(lifted), a->SlotHeight(1), 1e-4f);
        EXPECT_FLOAT_EQ(Height(target->Peek()), 6.0f);
        EXPECT_EQ(mover->Selected(), target);
        EXPECT_EQ(game.moveCommands.size(), 1u);
        Tap(target);  // put it back for the next round
        Wait(world, 0.5);
    }
}

TEST_F(MovingBallsTest, AtMostFourTapsWaitAndTheRestAreDropped) {
    Tap(a);
    for (int i = 0; i < 5; ++i) {
        Tap(i % 2 ? a : c);
    }
    EXPECT_EQ(mover->Queued(), 4);
}

TEST_F(MovingBallsTest, AnUndoWhileABallIsLiftedLeavesTheSelectionOnTheLiftedBall) {
    Tap(a);
    Tap(b);  // a's top into b
    Wait(world, 1.0);
    Tap(c);  // lift c's ball
    Wait(world, 0.5);
    ASSERT_EQ(mover->Selected(), c);
    // Undo takes back the lift of c and the drop into b: a's old top hangs above a again.
    game.moveCommands.back()->Undo();
    game.moveCommands.pop_back();
    game.moveCommands.back()->Undo();
    game.moveCommands.pop_back();
    mover->ReconcileSelection();
    EXPECT_EQ(mover->Selected(), a);
    Tap(a);  // and a tap on a puts it down, as for any lifted ball
    Wait(world, 0.6);
    EXPECT_EQ(mover->Selected(), nullptr);
    EXPECT_TRUE(game.moveCommands.empty());
    EXPECT_EQ(a->Count(), 2);
}

// The player's speed stretches or shortens every ball move in game time, and less motion makes
// it quicker still, without the overshoot of the authored curve or the squash on landing.
TEST_F(MovingBallsTest, TheGameSpeedAndLessMotionPaceEveryMoveInGameTime) {
    auto* settings = engine::GameObject::Create("settings")->AddComponent<SettingsSingleton>();
    config.moveTime = 0.3f;
    config.popEase = engine::Ease::OutBack;  // rises past its height and settles back
    config.pushEase = engine::Ease::InBack;
    struct Case {
        GameSpeed speed;
        bool reduceMotion;
        float lift;  // seconds
        bool overshoots;
    };
    for (const Case& c :
         {Case{GameSpeed::Slow, false, 0.48f, true}, Case{GameSpeed::Normal, false, 0.3f, true},
          Case{GameSpeed::Fast, false, 0.18f, true}, Case{GameSpeed::Normal, true, 0.21f, false},
          Case{GameSpeed::Slow, true, 0.336f, false}}) {
        SCOPED_TRACE(std::string(GameSpeedName(c.speed)) + (c.reduceMotion ? ", calm" : ""));
        PlayerSettings chosen;
        chosen.gameSpeed = c.speed;
        chosen.reduceMotion = c.reduceMotion;
        settings->Apply(chosen);
        BallComponent* top = a->Peek();
        Tap(a);
        ASSERT_EQ(game.moveCommands.size(), 1u);
        EXPECT_NEAR(game.moveCommands.back()->Time(), c.lift, 1e-5f);
        // Still on its way a few frames before the lift's time is up, there once it is.
        float highest = 0.0f;
        double waited = 0.0;
        for (; waited < c.lift - 4 * gametest::kFrame; waited += gametest::kFrame) {
            world.Tick(gametest::kFrame);
            highest = std::max(highest, Height(top));
        }
        EXPECT_GT(std::abs(Height(top) - 6.0f), 0.01f) << "after " << waited << " s";
        Wait(world, 5 * gametest::kFrame);
        EXPECT_FLOAT_EQ(Height(top), 6.0f);
        EXPECT_EQ(highest > 6.0f + 0.01f, c.overshoots) << highest;

        // A drop takes twice the lift's time; a calm one lands without its squash.
        Tap(b);
        Wait(world, gametest::kFrame);
        ASSERT_EQ(game.moveCommands.size(), 2u);
        EXPECT_NEAR(game.moveCommands.back()->Time(), 2.0f * c.lift, 1e-5f);
        const glm::vec3 rest = top->transform()->localScale();
        float squashed = 0.0f;
        for (int i = 0; i < 90; ++i) {
            world.Tick(gametest::kFrame);
            squashed = std::max(squashed, glm::length(top->transform()->localScale() - rest));
        }
        EXPECT_EQ(b->Peek(), top);
        EXPECT_EQ(squashed > 0.01f, !c.reduceMotion) << squashed;

        // Back as it was for the next case, through the same paced moves.
        for (int i = 0; i < 2; ++i) {
            game.moveCommands.back()->Undo();
            game.moveCommands.pop_back();
            Wait(world, 1.2);
        }
        mover->ReconcileSelection();
        ASSERT_EQ(a->Peek(), top);
        ASSERT_EQ(mover->Selected(), nullptr);
    }
}

}  // namespace
