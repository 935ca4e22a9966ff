/*
 * Runs whole scenes through Bootstrap: start-up, state changes, the frame loop, saving, restart
 * and configuration errors. Start registers a scene builder, loads the scene and ticks one frame,
 * after which the tests drive Bootstrap's static functions. The test systems write lines such as
 * "A.init" into a shared journal, and most orderings are checked by comparing that journal with an
 * expected list. Tests that care about later calls clear the journal after start-up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "framework/pooling/Pool.hpp"
#include "framework/pooling/PoolingConfig.hpp"
#include "framework/pooling/PoolingSystem.hpp"
#include "tests/framework/TestScene.hpp"

using engine::LogLevel;
using ::testing::ElementsAre;
using Zolvan::Bootstrap;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BootstrapTest : public ::testing::Test {
protected:
    // The journal is shared by all tests in the process, so lines left by an earlier one would
    // break the exact comparisons.
    void SetUp() override { test::Journal().clear(); }

    // Registers the scene, loads it and runs the first frame (start-up calls).
    void Start(std::function<void(test::TestScene&)> build) {
        // The builder is kept by the world and runs again on a reload, long after Start has
        // returned; build is therefore captured by value. Whatever the caller's own lambda
        // captures by reference has to live until the last reload of the test.
        world.RegisterScene(0, [this, build] {
            // Starts from an empty scene record, so that no pointer into the previous load is
            // carried into the new one.
            scene = test::TestScene();
            scene.Build();
            build(scene);
        });
        world.LoadSceneNow(0);
        world.Tick(kFrame);
    }

    // Returns a copy for comparing. Clearing has to go through test::Journal(), which gives access
    // to the shared list itself.
    std::vector<std::string> Journal() const { return test::Journal(); }

    engine::World world;
    engine::ScopedLogRecorder log;
    test::TestScene scene;
};

TEST_F(BootstrapTest, StartUpInitialisesTheFirstStateInListOrderAfterScreensAreBound) {
    test::ScreenBound* bound = nullptr;
    test::GameScreen* gameScreen = nullptr;
    Start([&](test::TestScene& s) {
        gameScreen = s.AddScreen<test::GameScreen>(EGamestate::Game);
        bound = s.MakeSystem<test::ScreenBound>("Bound");
        // The order of the list is B, Bound, A, which differs from the alphabet and from the order
        // in which the objects are made for Bound. Bound writes no journal line; it notes the
        // screen it can find during its init instead.
        s.AddState({EGamestate::Game,
                    false,
                    {},
                    {s.MakeSystem<test::SystemB>("B"), bound, s.MakeSystem<test::SystemA>("A")}});
    });
    // One tick covers both the start-up and the first run: all inits come before the first run,
    // and both follow the list.
    EXPECT_THAT(Journal(), ElementsAre("B.init", "A.init", "B.run", "A.run"));
    EXPECT_EQ(bound->screenAtInit, gameScreen);
    EXPECT_TRUE(gameScreen->screen->activeSelf());
    EXPECT_TRUE(Bootstrap::fsm->State()->IsInited());
}

TEST_F(BootstrapTest, SystemsReceiveTheCoreRecordsAndSystemsAreFoundByClass) {
    test::SystemA* a = nullptr;
    Start([&](test::TestScene& s) {
        a = s.MakeSystem<test::SystemA>("A");
        s.AddState({EGamestate::Game, false, {}, {a}});
    });
    EXPECT_EQ(a->Player(), Bootstrap::playerData.get());
    EXPECT_NE(a->Game(), nullptr);
    EXPECT_EQ(Bootstrap::GetSystem<test::SystemA>(), a);
    // A class that is not in the scene gives null and an error line, not a failed start-up. The
    // class name in that line comes from typeid, whose text depends on the compiler, so the
    // expectation builds it the same way.
    EXPECT_EQ(Bootstrap::GetSystem<test::SystemB>(), nullptr);
    EXPECT_TRUE(log.sink().Contains(
        LogLevel::Error, std::string("No game system of class ") + typeid(test::SystemB).name()));
}

TEST_F(BootstrapTest, ASystemOnAnInactiveObjectIsNotCollected) {
    test::SystemB* hidden = nullptr;
    Start([&](test::TestScene& s) {
        hidden = s.MakeSystem<test::SystemB>("Hidden");
        // Deactivated while the scene is being built, hence before Bootstrap collects the systems.
        // It is then neither counted nor given the player record.
        hidden->gameObject()->SetActive(false);
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemA>("A")}});
    });
    EXPECT_EQ(Bootstrap::systems.size(), 1u);
    EXPECT_EQ(hidden->Player(), nullptr);
}

TEST_F(BootstrapTest, ChangingStateInsideTheFirstStatesOnInitCompletesTheInnerChangeFirst) {
    Start([&](test::TestScene& s) {
        s.states->firstGameState = EGamestate::Menu;
        auto* switcher = s.MakeSystem<test::SystemA>("Switch");
        // Switch asks for Game while Menu is still going through its own init list. The inner
        // change completes at once, so Game.init comes before AfterSwitch.init; Menu then finishes
        // its list although it is no longer current, and the frame runs Game.
        switcher->onInit = [] { Bootstrap::ChangeGameState(EGamestate::Game); };
        s.AddState({EGamestate::Menu,
                    false,
                    {EGamestate::Game},
                    {switcher, s.MakeSystem<test::SystemB>("AfterSwitch")}});
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemC>("Game")}});
    });
    EXPECT_THAT(Journal(), ElementsAre("Switch.init", "Game.init", "AfterSwitch.init", "Game.run"));
    EXPECT_EQ(Bootstrap::fsm->CurrentStateName(), "Game");
    // Menu counts as initialised even though it was left halfway through, because its remaining
    // systems were still initialised.
    EXPECT_TRUE(Bootstrap::fsm->states.at("Menu")->IsInited());
    EXPECT_TRUE(log.sink().Contains(LogLevel::Info, "State changed to Game!"));
}

TEST_F(BootstrapTest, ARefusedTransitionLogsAndReactivatesTheOldState) {
    test::GameScreen* gameScreen = nullptr;
    Start([&](test::TestScene& s) {
        gameScreen = s.AddScreen<test::GameScreen>(EGamestate::Game);
        s.AddScreen<test::ShopScreen>(EGamestate::Shop);
        // Game is a restarting state whose list holds Rate but not Shop, so the change below is
        // refused.
        s.AddState(
            {EGamestate::Game, true, {EGamestate::Rate}, {s.MakeSystem<test::SystemA>("A")}});
        s.AddState({EGamestate::Shop, true, {}, {s.MakeSystem<test::SystemB>("B")}});
    });
    test::Journal().clear();
    // Closed by hand, so that the check at the end proves the refusal opened it again.
    gameScreen->screen->SetActive(false);
    Bootstrap::ChangeGameState(EGamestate::Shop);
    EXPECT_TRUE(log.sink().Contains(LogLevel::Error, "Not allowed transition from Game to Shop!"));
    EXPECT_EQ(Bootstrap::fsm->CurrentStateName(), "Game");
    // The old state is left before the transition is checked. A restarting state is thus disposed
    // and initialised again even when the change is refused.
    EXPECT_THAT(Journal(), ElementsAre("A.dispose", "A.init"));
    EXPECT_TRUE(gameScreen->screen->activeSelf());
}

TEST_F(BootstrapTest, ChangingToItselfReopensTheScreenOfANonRestartingState) {
    test::GameScreen* gameScreen = nullptr;
    Start([&](test::TestScene& s) {
        gameScreen = s.AddScreen<test::GameScreen>(EGamestate::Game);
        // Game lists itself, which makes the change to itself an allowed one. It does not restart,
        // so its system sees neither dispose nor init and the screen is the one thing that
        // changes.
        s.AddState(
            {EGamestate::Game, false, {EGamestate::Game}, {s.MakeSystem<test::SystemA>("A")}});
    });
    test::Journal().clear();
    gameScreen->screen->SetActive(false);
    Bootstrap::ChangeGameState(EGamestate::Game);
    EXPECT_TRUE(log.sink().Contains(LogLevel::Info, "State changed to Game!"));
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(gameScreen->screen->activeSelf());
}

TEST_F(BootstrapTest, RestartingStatesDisposeOnLeaveAndInitOnEveryEntry) {
    Start([&](test::TestScene& s) {
        s.AddState(
            {EGamestate::Game, false, {EGamestate::Shop}, {s.MakeSystem<test::SystemA>("A")}});
        s.AddState(
            {EGamestate::Shop, true, {EGamestate::Game}, {s.MakeSystem<test::SystemB>("B")}});
    });
    test::Journal().clear();
    Bootstrap::ChangeGameState(EGamestate::Shop);
    Bootstrap::ChangeGameState(EGamestate::Game);
    Bootstrap::ChangeGameState(EGamestate::Shop);
    // Shop is entered, left and entered again, which gives init, dispose, init. A writes nothing:
    // Game does not restart and was already initialised during start-up.
    EXPECT_THAT(Journal(), ElementsAre("B.init", "B.dispose", "B.init"));
}

TEST_F(BootstrapTest, AStateChangeFromInsideADisposeIsCarriedOutOnce) {
    test::SystemB* leaver = nullptr;
    Start([&](test::TestScene& s) {
        s.AddState(
            {EGamestate::Game, false, {EGamestate::Shop}, {s.MakeSystem<test::SystemA>("A")}});
        leaver = s.MakeSystem<test::SystemB>("B");
        // Both steps must be allowed for the change to end without an error: Shop to Rate from
        // inside the dispose, then Rate to Game when the outer change goes on.
        s.AddState({EGamestate::Shop, true, {EGamestate::Game, EGamestate::Rate}, {leaver}});
        s.AddState(
            {EGamestate::Rate, false, {EGamestate::Game}, {s.MakeSystem<test::SystemC>("C")}});
    });
    Bootstrap::ChangeGameState(EGamestate::Shop);
    // Leaving the shop, its system moves on to Rate itself; the outer change then goes on from
    // there. Only once, so a second dispose shows as a second line rather than without end.
    leaver->onDispose = [leaver] {
        leaver->onDispose = nullptr;
        Bootstrap::ChangeGameState(EGamestate::Rate);
    };
    test::Journal().clear();
    Bootstrap::ChangeGameState(EGamestate::Game);
    // C.init shows that Rate was really entered on the way. Game adds no line because its system
    // was initialised at start-up and the state does not restart.
    EXPECT_THAT(Journal(), ElementsAre("B.dispose", "C.init"));
    EXPECT_EQ(Bootstrap::fsm->State()->Type(), EGamestate::Game);
    EXPECT_FALSE(log.sink().Contains(LogLevel::Error, "Not allowed transition"));
}

TEST_F(BootstrapTest, TheFrameLoopReadsTheCurrentStateAfreshBeforeEveryCall) {
    Start([&](test::TestScene& s) {
        auto* changer = s.MakeSystem<test::SystemA>("A");
        s.AddState({EGamestate::Game,
                    false,
                    {EGamestate::Next},
                    {changer, s.MakeSystem<test::SystemB>("B")}});
        s.AddState({EGamestate::Next,
                    false,
                    {},
                    {s.MakeSystem<test::SystemC>("C"), s.MakeSystem<test::SystemD>("D")}});
        // The change is carried out inside A's run, so C.init and D.init follow A.run directly and
        // B never runs. The position in the list is kept while the list itself is replaced.
        changer->onRun = [changer] {
            changer->onRun = nullptr;
            Bootstrap::ChangeGameState(EGamestate::Next);
        };
    });
    // Frame 1: A changes to Next during its run; position 1 of Next (D) runs next, C does not.
    EXPECT_THAT(Journal(), ElementsAre("A.init", "B.init", "A.run", "C.init", "D.init", "D.run"));
    test::Journal().clear();
    world.Tick(kFrame);
    // A frame that begins in Next starts at position 0 and reaches both systems.
    EXPECT_THAT(Journal(), ElementsAre("C.run", "D.run"));
}

TEST_F(BootstrapTest, AStateWithoutRunningSystemsTicksNothing) {
    Start([&](test::TestScene& s) {
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::InitOnly>("I")}});
    });
    test::Journal().clear();
    world.Tick(kFrame);
    EXPECT_TRUE(Journal().empty());
}

// A page in the background may be dropped without a clean exit: what the player holds in memory
// is written then, mid-level, without ending or reloading anything.
TEST_F(BootstrapTest, SavePlayerDataWritesTheRecordAsItStandsAndLeavesTheRunAlone) {
    Start([&](test::TestScene& s) {
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemA>("A")}});
    });
    // Changed in memory alone; nothing has been written for it until SavePlayerData is called.
    Bootstrap::playerData->currency.money = 38;
    test::Journal().clear();
    engine::Weak<Bootstrap> bootstrap = scene.bootstrap;

    EXPECT_TRUE(Bootstrap::SavePlayerData());
    EXPECT_EQ(world.prefs().Get("saveKey").value_or(""),
              "{\"level\":0,\"isFiveStars\":false,\"hideSeconds\":0,\"lastVoteSeconds\":0,"
              "\"currency\":{\"money\":38,\"lastMoney\":0},\"openSkinIds\":[],"
              "\"selectedSkins\":[],\"giftPercents\":0.0}");
    world.Tick(kFrame);
    // The weak reference still holds after a full frame, so no reload was queued. The journal
    // likewise shows a run without dispose or init.
    EXPECT_TRUE(bootstrap);
    EXPECT_THAT(Journal(), ElementsAre("A.run"));
}

TEST_F(BootstrapTest, GameRestartDisposesEverySystemSavesAndReloadsAfterTheFrame) {
    Start([&](test::TestScene& s) {
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemA>("A")}});
        // Never activated, yet disposed by the restart.
        s.AddState({EGamestate::Shop, true, {}, {s.MakeSystem<test::SystemB>("B")}});
    });
    Bootstrap::playerData->level = 7;
    test::Journal().clear();
    engine::Weak<Bootstrap> oldBootstrap = scene.bootstrap;
    Bootstrap::GameRestart(0);
    // Unordered because the test does not fix which state is disposed first. The save is finished
    // within the same call, as the next check shows.
    EXPECT_THAT(Journal(), ::testing::UnorderedElementsAre("A.dispose", "B.dispose"));
    EXPECT_EQ(world.prefs().Get("saveKey").value_or(""),
              "{\"level\":7,\"isFiveStars\":false,\"hideSeconds\":0,\"lastVoteSeconds\":0,"
              "\"currency\":{\"money\":0,\"lastMoney\":0},\"openSkinIds\":[],"
              "\"selectedSkins\":[],\"giftPercents\":0.0}");
    EXPECT_TRUE(oldBootstrap);  // the reload waits for the end of the frame
    test::Journal().clear();
    world.Tick(kFrame);  // the old scene's last frame; the reload follows at its end
    EXPECT_FALSE(oldBootstrap);
    world.Tick(kFrame);  // the new scene's start-up
    // The old scene still runs once after its systems were disposed, since the reload waits for
    // the end of that frame. The second tick then starts the new scene. Shop's system is absent
    // here because Shop is not entered.
    EXPECT_THAT(Journal(), ElementsAre("A.run", "A.init", "A.run"));
    EXPECT_EQ(Bootstrap::playerData->level, 7);
}

TEST_F(BootstrapTest, GameRestartClearsThePoolsWithinTheCall) {
    // Templates, pools and config are made outside the builder, because the builder runs again on
    // the reload and refers to the same ones.
    engine::GameObject* ball = engine::GameObject::CreateTemplate("Ball");
    engine::GameObject* spark = engine::GameObject::CreateTemplate("Spark");
    Zolvan::Pooling::Pool balls("BallPool", ball, 2);
    // Differs from the ball pool in its last argument, true, and is the pool that survives the
    // restart.
    Zolvan::Pooling::Pool sparks("SparkPool", spark, 2, 0.0f, true);
    Zolvan::Pooling::PoolingConfig pools("Pools");
    pools.pools = {&balls, &sparks};
    Start([&](test::TestScene& s) {
        auto* installer = s.root->GetComponentInChildren<Zolvan::Pooling::PoolInstaller>();
        installer->usePooling = true;
        installer->config = &pools;
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemA>("A")}});
    });
    // Takes one of the two copies from each pool, so that the restart has something to bring back:
    // Spark must go from one in use to none in use and two idle.
    Zolvan::Pooling::PoolingSystem::GetObject(ball);
    Zolvan::Pooling::PoolingSystem::GetObject(spark);
    Bootstrap::GameRestart(0);
    // The scene's own pool is forgotten with its copies; the surviving one has all copies back.
    EXPECT_FALSE(Zolvan::Pooling::PoolingSystem::HasPool("Ball"));
    // Pools are looked up by the name of their template, "Spark", not by their own name,
    // "SparkPool".
    EXPECT_TRUE(Zolvan::Pooling::PoolingSystem::HasPool("Spark"));
    EXPECT_EQ(Zolvan::Pooling::PoolingSystem::InUseCount("Spark"), 0);
    EXPECT_EQ(Zolvan::Pooling::PoolingSystem::IdleCount("Spark"), 2);
    world.Tick(kFrame);
    world.Tick(kFrame);  // the new start-up builds the scene's pool afresh, full
    EXPECT_EQ(Zolvan::Pooling::PoolingSystem::IdleCount("Ball"), 2);
}

// One way to spoil a good scene, with a fragment of the message it must produce. The name becomes
// part of the test name, where GoogleTest accepts letters, digits and underscores.
struct ConfigCase {
    const char* name;
    std::function<void(test::TestScene&)> breakScene;
    const char* message;
};

class ConfigurationErrorTest : public BootstrapTest,
                               public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigurationErrorTest, StopsTheStartUpWithOneLineAndAFailureStatus) {
    Start([&](test::TestScene& s) {
        s.AddState({EGamestate::Game, false, {}, {s.MakeSystem<test::SystemA>("A")}});
        // Applied after a valid Game state was added, so the change made by the case is the one
        // fault in the scene.
        GetParam().breakScene(s);
    });
    EXPECT_TRUE(world.application().failed());
    std::string lines;
    for (const auto& line : log.sink().lines) {
        lines += line.message + "\n";
    }
    // Start-up has to stop at the first fault: one error line, and that line is the last in the
    // log. The collected text is printed when the count is wrong, to show what else was reported.
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << lines;
    EXPECT_THAT(log.sink().lines.back().message, ::testing::HasSubstr(GetParam().message));
    // The fault must be found before the first system is initialised, otherwise A.init would be in
    // the journal.
    EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("A.init")));
}

// Two cases repeat a system or a state, one names a first state that was never added and one
// removes a needed installer. The two screen cases differ: the first puts two classes on one
// state, the second puts one class on two states.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ConfigurationErrorTest,
    ::testing::Values(
        ConfigCase{"MissingInstaller",
                   [](test::TestScene& s) {
                       engine::Destroy(
                           s.root->GetComponentInChildren<Zolvan::PlayerDataInstaller>());
                   },
                   "no PlayerDataInstaller on or below \"Bootstrap\""},
        ConfigCase{"DuplicateSystemClass",
                   [](test::TestScene& s) { s.MakeSystem<test::SystemA>("Twin"); },
                   "the game systems on \"A\" and \"Twin\" are of the same class"},
        ConfigCase{"DuplicateState",
                   [](test::TestScene& s) {
                       s.AddState({EGamestate::Game, false, {}, {}});
                   },
                   "the state Game is registered twice"},
        ConfigCase{"MissingFirstState",
                   [](test::TestScene& s) { s.states->firstGameState = EGamestate::Rate; },
                   "the first state Rate is not registered"},
        ConfigCase{"DuplicateScreenType",
                   [](test::TestScene& s) {
                       s.AddScreen<test::GameScreen>(EGamestate::Game);
                       s.AddScreen<test::ShopScreen>(EGamestate::Game);
                   },
                   "both belong to the state Game"},
        ConfigCase{"DuplicateScreenClass",
                   [](test::TestScene& s) {
                       s.AddScreen<test::GameScreen>(EGamestate::Game);
                       s.AddScreen<test::GameScreen>(EGamestate::Shop);
                   },
                   "are of the same class"}),
    [](const ::testing::TestParamInfo<ConfigCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
