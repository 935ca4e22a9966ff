/*
 * Exercises the framework on small scenes built in code: the state machine and its installers,
 * screens, injection, camera fitting, the saved player record and a few helpers. Tests that touch
 * the engine create a World first, since the screen, clock, preferences and scenes they set up
 * belong to it. A ScopedLogRecorder, where present, captures log lines so that refusals and
 * repairs can be counted. The record tests pass text through the preference store: Load reads,
 * repairs or rejects it, and a Load that failed also decides whether a later Save may write.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "framework/CollectionExtensions.hpp"
#include "framework/DontDestroySingleton.hpp"
#include "framework/SaveExtension.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "tests/engine/FlakyPreferenceStore.hpp"
#include "tests/framework/TestScene.hpp"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// --- state machine ------------------------------------------------------------------------

struct Dummy {};

// The lists are matched by name, which lets Game list Shop before Shop is added. A refused change
// shows up twice: as an error naming both ends, and as a current state that has not moved.
TEST(FSMProcessorTest, TransitionsFollowTheAllowedListsByName) {
    engine::World world;
    engine::ScopedLogRecorder log;
    Zolvan::FSMProcessor<Dummy> fsm;
    fsm.AddState("Game", std::make_unique<Dummy>(), {"Shop"});
    fsm.AddState("Shop", std::make_unique<Dummy>(), {});
    fsm.SetState("Game");
    fsm.SetState("Shop");  // a current state exists: ignored
    EXPECT_EQ(fsm.CurrentStateName(), "Game");

    fsm.ChangeState("Game");
    EXPECT_TRUE(log.sink().Contains(LogLevel::Error, "Not allowed transition from Game to Game!"));
    fsm.ChangeState("Shop");
    EXPECT_EQ(fsm.State(), fsm.states.at("Shop").get());
    fsm.ChangeState("Game");  // an empty list can never be left
    EXPECT_TRUE(log.sink().Contains(LogLevel::Error, "Not allowed transition from Shop to Game!"));
    EXPECT_EQ(fsm.CurrentStateName(), "Shop");
}

TEST(FSMProcessorTest, DelayedChangeHappensAfterTheDelayOnly) {
    engine::World world;
    engine::ScopedLogRecorder log;
    Zolvan::FSMProcessor<Dummy> fsm;
    fsm.AddState("A", std::make_unique<Dummy>(), {"B"});
    fsm.AddState("B", std::make_unique<Dummy>(), {});
    fsm.SetState("A");
    fsm.ChangeState("B", 0.5f);
    // The delay runs on world time, not real time: 29 frames reach about 0.483 s and must change
    // nothing, and the thirtieth reaches 0.5 s.
    for (int i = 0; i < 29; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(fsm.CurrentStateName(), "A");
    world.Tick(kFrame);
    EXPECT_EQ(fsm.CurrentStateName(), "B");
}

TEST(GameStateTest, EntriesWithoutLifecycleInterfacesStayEmptyAndAreNeverCalled) {
    engine::World world;
    auto* object = engine::GameObject::Create("o");
    auto* passive = object->AddComponent<test::Passive>();
    auto* init = object->AddComponent<test::InitOnly>();
    // The list mixes a component without lifecycle interfaces, a null and one that can only be
    // initialised. The first two become null entries rather than being dropped, so the size stays
    // 3 and later systems keep their positions.
    Zolvan::GameState state(EGamestate::Game, false, {passive, nullptr, init});
    ASSERT_EQ(state.Systems().size(), 3u);
    EXPECT_EQ(state.Systems()[0], nullptr);
    EXPECT_EQ(state.Systems()[1], nullptr);
    EXPECT_TRUE(state.RunningSystems().empty());
    // The journal is shared by the test components, so it is emptied right before the calls whose
    // effects are compared.
    test::Journal().clear();
    state.Deactivate();  // not restarting, not initialised: nothing
    state.Activate();
    state.Activate();  // already initialised: screen only
    EXPECT_THAT(test::Journal(), ElementsAre("InitOnly.init"));
}

// An active direct child takes one slot in the state's list, whether or not it holds a system. The
// inactive child takes none, and a system on a grandchild is not found, so its parent's slot is
// null.
TEST(GameStateInstallerTest, SetupersTakeTheFirstSystemOfEachActiveDirectChild) {
    engine::World world;
    auto* setuperObject = engine::GameObject::Create("State");
    auto* setuper = setuperObject->AddComponent<Zolvan::GameStateSetuper>();
    setuper->type = EGamestate::Game;
    auto child = [&](const char* name) {
        return engine::GameObject::Create(name, setuperObject->transform());
    };
    auto* a = child("a")->AddComponent<test::SystemA>();
    child("empty");
    auto* inactive = child("inactive");
    inactive->AddComponent<test::SystemB>();
    inactive->SetActive(false);
    auto* withGrandchild = child("grand");
    engine::GameObject::Create("g", withGrandchild->transform())->AddComponent<test::SystemC>();

    auto* installerObject = engine::GameObject::Create("Installer");
    auto* installer = installerObject->AddComponent<Zolvan::GameStateInstaller>();
    installer->firstGameState = EGamestate::Game;
    // With the scene search off, the installer works from the setupers listed here.
    installer->getFromScene = false;
    installer->gameStateSetupers = {setuper};
    auto fsm = installer->InstallGameStates();
    ASSERT_NE(fsm, nullptr);
    const auto& systems = fsm->State()->Systems();
    ASSERT_EQ(systems.size(), 3u);  // a, the empty child, the grandchild holder
    // The cast gives the address of the interface part of SystemA, which is what the list stores
    // and need not equal the component's own address.
    EXPECT_EQ(systems[0], static_cast<Zolvan::IGameSystem*>(a));
    EXPECT_EQ(systems[1], nullptr);
    EXPECT_EQ(systems[2], nullptr);
}

// Here the states come from records on the installer instead of setuper objects in the scene.
TEST(GameStateInstallerTest, SettingsRecordsKeepTheConfiguredOrder) {
    engine::World world;
    auto* object = engine::GameObject::Create("Systems");
    auto* a = object->AddComponent<test::SystemA>();
    auto* b = object->AddComponent<test::SystemB>();
    auto* installer = object->AddComponent<Zolvan::GameStateInstaller>();
    installer->useSceneObjects = false;
    installer->firstGameState = EGamestate::Shop;
    // A record holds the state, its systems, the states it may change to and the restart flag. The
    // systems are given as b, a although a was added to the object first, so finding b in front
    // proves that the record's order counts, not the component order.
    installer->gameStateDatas = {{EGamestate::Shop, {b, a}, {EGamestate::Game}, true},
                                 {EGamestate::Game, {a}, {EGamestate::Shop}, false}};
    auto fsm = installer->InstallGameStates();
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->CurrentStateName(), "Shop");
    EXPECT_TRUE(fsm->State()->IsRestarting());
    EXPECT_EQ(fsm->State()->RunningSystems()[0], static_cast<Zolvan::IRunning*>(b));
    EXPECT_THAT(fsm->allowedTransition.at("Game"), ElementsAre("Shop"));
}

// --- UI manager ---------------------------------------------------------------------------

class UIManagerTest : public ::testing::Test {
protected:
    // Loading the scene at once runs the builder, so game and shop are set before a test body
    // starts. The builder captures this and fills the fixture's members, so it must not run after
    // the fixture is gone.
    void SetUp() override {
        world.RegisterScene(0, [this] {
            scene.Build();
            game = scene.AddScreen<test::GameScreen>(EGamestate::Game, true, {1, 0, 0, 1});
            // The flag tells whether the screen wants the background panel, and the colour is the
            // panel's tint. Shop has the flag off but a green tint, which lets the tests tell
            // showing the panel from colouring it.
            shop = scene.AddScreen<test::ShopScreen>(EGamestate::Shop, false, {0, 1, 0, 1});
            auto* hidden = scene.AddScreen<test::RateScreen>(EGamestate::Rate);
            // Deactivating the screen's object during the build keeps the Rate screen out of the
            // registry.
            hidden->gameObject()->SetActive(false);
        });
        world.LoadSceneNow(0);
    }
    // The world is declared first and so destroyed last, after the recorder and the scene helper.
    engine::World world;
    engine::ScopedLogRecorder log;
    test::TestScene scene;
    test::GameScreen* game = nullptr;
    test::ShopScreen* shop = nullptr;
};

// The three calls form one sequence: the second starts with Game open and the panel red, and the
// third must leave the green tint that the second set.
TEST_F(UIManagerTest, OpenScreenShowsOneScreenAndTintsThePanel) {
    using Zolvan::UIManager;
    UIManager::OpenScreen(EGamestate::Game);
    EXPECT_TRUE(game->screen->activeSelf());
    EXPECT_TRUE(scene.background->gameObject()->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(1, 0, 0, 1));

    UIManager::OpenScreen(EGamestate::Shop);  // no background: hidden, but tinted all the same
    EXPECT_FALSE(game->screen->activeSelf());
    EXPECT_TRUE(shop->screen->activeSelf());
    EXPECT_FALSE(scene.background->gameObject()->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(0, 1, 0, 1));

    UIManager::OpenScreen(EGamestate::Next);  // no screen: everything closed, panel untouched
    EXPECT_FALSE(shop->screen->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(0, 1, 0, 1));
}

// OpenScreenAdditionaly adds Shop without closing Game. Opening Game again with OpenScreen closes
// Shop, even though Game itself was already open.
TEST_F(UIManagerTest, AdditionalScreensStayUntilTheNextOpenScreen) {
    using Zolvan::UIManager;
    UIManager::OpenScreen(EGamestate::Game);
    UIManager::OpenScreenAdditionaly(EGamestate::Shop);
    EXPECT_TRUE(game->screen->activeSelf());
    EXPECT_TRUE(shop->screen->activeSelf());
    UIManager::OpenScreen(EGamestate::Game);
    EXPECT_FALSE(shop->screen->activeSelf());
}

TEST_F(UIManagerTest, ScreensOnInactiveObjectsAreNotRegistered) {
    using Zolvan::UIManager;
    EXPECT_EQ(UIManager::GetUIScreen<test::GameScreen>(), game);
    EXPECT_EQ(UIManager::GetUIScreen<test::RateScreen>(), nullptr);
    EXPECT_EQ(UIManager::GetUIScreen(EGamestate::Rate), nullptr);
    // The two failed lookups of the Rate screen, by type and by state, log one error apiece; the
    // successful lookup of Game logs none.
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
}

// --- injection ----------------------------------------------------------------------------

class AssetX : public Zolvan::ConfigAsset {};
// Deriving from AssetX makes an AssetY fit fields of both types, which is what puts the order of
// the assets to the test.
class AssetY : public AssetX {};

class InjectedSystem : public test::SystemA {
public:
    // The base call registers the fields behind Player() and Game(); without it those two would
    // stay unfilled. The three added fields go from the widest type to the narrowest.
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        test::SystemA::RegisterInjections(table);
        table.Field(anything);
        table.Field(x);
        table.Field(y);
    }
    Zolvan::Injectable* anything = nullptr;
    AssetX* x = nullptr;
    AssetY* y = nullptr;
};

TEST(InjectionTest, TheLastFittingObjectWinsAndAdditionalAssetsComeLast) {
    engine::World world;
    auto* object = engine::GameObject::Create("s");
    auto* system = object->AddComponent<InjectedSystem>();
    auto* installer = object->AddComponent<Zolvan::InjectionsInstaller>();
    Zolvan::PlayerData player;
    Zolvan::GameData game;
    AssetX x;
    AssetY y;
    // Candidates are tried in the order player, game, y, x, and a later fit overwrites an earlier
    // one. The field anything accepts them all and ends on x; the field x takes y first and then
    // x; the field y fits y alone.
    installer->additionalInjections = {&y, &x};
    installer->Inject({system}, {&player, &game});
    EXPECT_EQ(system->Player(), &player);
    EXPECT_EQ(system->Game(), &game);
    EXPECT_EQ(system->anything, &x);  // last fitting of the additional assets
    EXPECT_EQ(system->x, &x);
    EXPECT_EQ(system->y, &y);

    // A new component starts with null fields, so whatever it holds afterwards came from this call
    // and not from the one before.
    auto* other = object->AddComponent<InjectedSystem>();
    installer->additionalInjections = {};
    installer->Inject({other}, {&player, &game});
    EXPECT_EQ(other->anything, &game);  // no additional asset: the last core object
    EXPECT_EQ(other->x, nullptr);

    // An empty core list stops the injection before the additional assets are looked at: the
    // second call has x to offer, and the field still stays null.
    auto* untouched = object->AddComponent<InjectedSystem>();
    installer->Inject({untouched}, {});  // empty injections: nothing at all
    installer->additionalInjections = {&x};
    installer->Inject({untouched}, {});
    EXPECT_EQ(untouched->x, nullptr);
}

// --- camera fitting -----------------------------------------------------------------------

TEST(CameraInstallerTest, KeepsTheReferenceHorizontalViewOnTallerScreens) {
    engine::World world;
    engine::ScopedLogRecorder log;
    // The screen is 0.4615 wide for a height of 1, narrower than the 0.5625 reference, so the
    // vertical view has to grow by 0.5625 / 0.4615 = 1.21875 to keep the width in sight.
    world.screen() = {1080, 2340};
    auto* object = engine::GameObject::Create("cams");
    auto* perspective = object->AddComponent<engine::Camera>();
    perspective->fieldOfView = 60.0f;
    auto* orthoObject = engine::GameObject::Create("ortho");
    // The second camera's object is inactive, yet its size is expected to change: Process must not
    // skip cameras that are switched off at the time.
    orthoObject->SetActive(false);
    auto* ortho = orthoObject->AddComponent<engine::Camera>();
    ortho->orthographic = true;
    ortho->orthographicSize = 5.0f;
    auto* installer = object->AddComponent<Zolvan::CameraInstaller>();
    installer->Process();
    // A perspective angle scales through its half-angle's tangent, not directly: 60 × 1.21875
    // would give 73.1, while 2 × atan(tan 30° × 1.21875) gives 70.26. The orthographic size is a
    // length and does scale directly, 5 × 1.21875 = 6.09.
    EXPECT_NEAR(perspective->fieldOfView, 70.26f, 0.01f);
    EXPECT_NEAR(ortho->orthographicSize, 6.09f, 0.01f);
    EXPECT_TRUE(log.sink().Contains(
        LogLevel::Info, "Current screen size is 1080x2340. Aspect ratio is 0.46153846"));
}

TEST(CameraInstallerTest, LeavesReferenceShapesAndDisabledFittingAlone) {
    // Both sizes reduce to 9:16, so the factor is 1 and the angle comes back unchanged but for
    // rounding.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1440, 2560}}) {
        EXPECT_NEAR(Zolvan::CameraInstaller::FitAngle(
                        60.0f, 1080.0f / 1920.0f, static_cast<float>(w) / static_cast<float>(h)),
                    60.0f, 1e-4f);
    }
    engine::World world;
    world.screen() = {1080, 2340};
    auto* object = engine::GameObject::Create("cam");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* installer = object->AddComponent<Zolvan::CameraInstaller>();
    // The screen is one that would widen the view to 70.26, so an angle of exactly 60 shows that
    // the switch, not the shape, stopped the change.
    installer->scaleFOV = false;
    installer->Process();
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

// --- player record ------------------------------------------------------------------------

TEST(PlayerDataTest, SavesMembersInOrderAndReadsBackWhatWasSaved) {
    engine::World world;
    Zolvan::PlayerData data;
    data.level = 5;
    data.isFiveStars = true;
    data.hideSeconds = 86400;
    data.currency = {1250, 1200};
    data.openSkinIds = std::vector<std::string>{"Balls", "Wood"};
    data.selectedSkins = std::vector<std::string>{"Balls", "Wood", "Sky"};
    data.giftPercents = 0.17f;
    Zolvan::SaveExtension::Save(data, "saveKey");
    // The whole text is compared, so renaming or reordering a member breaks this test. Members
    // left at their defaults are written too, as lastVoteSeconds is, and 0.17f is written as 0.17
    // without the extra digits of its binary value.
    EXPECT_EQ(*world.prefs().Get("saveKey"),
              "{\"level\":5,\"isFiveStars\":true,\"hideSeconds\":86400,\"lastVoteSeconds\":0,"
              "\"currency\":{\"money\":1250,\"lastMoney\":1200},\"openSkinIds\":[\"Balls\","
              "\"Wood\"],\"selectedSkins\":[\"Balls\",\"Wood\",\"Sky\"],\"giftPercents\":0.17}");
    auto loaded = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(loaded.level, 5);
    EXPECT_EQ(loaded.currency.lastMoney, 1200);
    EXPECT_EQ(loaded.selectedSkins->at(2), "Sky");
    EXPECT_EQ(loaded.giftPercents, 0.17f);
}

// Two kinds of absence give different results. With no entry, the caller's fallback is returned,
// level 99. With an entry that lacks a member, that member takes the value of a new record, level
// 0, and the fallback plays no part.
TEST(PlayerDataTest, MissingMembersKeepNewRecordDefaultsAndAbsentEntryGivesTheDefault) {
    engine::World world;
    Zolvan::PlayerData fallback;
    fallback.level = 99;
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", fallback).level, 99);
    world.prefs().Set("saveKey", "{\"currency\":{\"money\":40}}");
    auto loaded = Zolvan::SaveExtension::Load("saveKey", fallback);
    EXPECT_EQ(loaded.level, 0);
    EXPECT_EQ(loaded.currency.money, 40);
    EXPECT_FALSE(loaded.openSkinIds.has_value());
}

TEST(PlayerDataTest, AnUnreadableRecordIsKeptUnderABackupKeyAndANewRecordIsUsed) {
    // 20,000 nested arrays must be turned down like other unreadable text instead of exhausting
    // the stack. The brackets are balanced, so depth and the wrong kind for level are the grounds
    // for refusal, not a cut-off text.
    const std::string deep =
        "{\"level\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    for (const std::string& text : {std::string("{\"level\":"), std::string("[1,2]"),
                                    std::string("{\"level\":\"five\"}"), deep}) {
        // A new world for each text gives an empty store and a fresh log, so one text's backup or
        // error cannot be counted for the next.
        engine::World world;
        engine::ScopedLogRecorder log;
        // The backup key contains the time of the load, so the clock is fixed to make the key
        // predictable.
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
        world.prefs().Set("saveKey", text);
        auto loaded = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
        EXPECT_EQ(loaded.level, 0) << text;
        EXPECT_EQ(world.prefs().Get("saveKey.unreadable.2026-12-23T08:00:00.000Z").value_or(""),
                  text);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << text;
        EXPECT_EQ(*world.prefs().Get("saveKey"), text);  // untouched until the next save
    }
}

// A world whose store is a flaky one the test steers.
struct FlakyWorld {
    // The raw pointer is taken before the move, because owned is null afterwards. The world owns
    // the store from then on, so the pointer is valid only as long as the world keeps that store.
    FlakyWorld() {
        auto owned = std::make_unique<enginetest::FlakyPreferenceStore>();
        store = owned.get();
        world.SetPreferenceStore(std::move(owned));
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
    }
    engine::World world;
    enginetest::FlakyPreferenceStore* store = nullptr;
};

TEST(PlayerDataTest, AnUnreadableRecordTheStoreWillNotCopyIsNeverWrittenOver) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    const std::string damaged = "{\"level\":12,\"currency\":";
    // The damaged text goes in before writes start to fail, as the store would otherwise refuse it
    // too.
    flaky.store->Set("saveKey", damaged);
    flaky.store->failWrites = true;  // locked at the start
    Zolvan::PlayerData fresh = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(fresh.level, 0);
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_NE(log.sink().lines[0].message.find("refuses to keep a copy"), std::string::npos);
    fresh.level = 1;
    // Load could not put the damaged text aside, so Save refuses the key: writing now would
    // destroy the sole copy of the old progress.
    EXPECT_FALSE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
    EXPECT_EQ(flaky.store->Stored("saveKey"), damaged);

    // The lock is gone: the old text is copied aside first, then the new record written.
    flaky.store->failWrites = false;
    EXPECT_TRUE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
    EXPECT_EQ(flaky.store->Stored("saveKey.unreadable.2026-12-23T08:00:00.000Z"), damaged);
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{}).level, 1);
}

// A read that fails differs from an entry that is absent. Load returns the default in both cases,
// but after a failed read the key stays closed to Save until a Load of it succeeds.
TEST(PlayerDataTest, ARecordTheStoreCouldNotReadAtTheStartIsLeftForTheNextStart) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    Zolvan::PlayerData progress;
    progress.level = 40;
    ASSERT_TRUE(Zolvan::SaveExtension::Save(progress, "saveKey"));
    const std::string stored = *flaky.store->Stored("saveKey");

    flaky.store->failReads = true;
    Zolvan::PlayerData fresh = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    EXPECT_EQ(fresh.level, 0);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    // This run started from nothing: its saves must not replace the progress it never read,
    // whether the store reads again by then or not.
    for (bool readsAgain : {false, true}) {
        // The second round has a working store and the save is still refused, because the refusal
        // rests on the earlier failed Load and not on the store's present condition.
        flaky.store->failReads = !readsAgain;
        fresh.level = 1;
        EXPECT_FALSE(Zolvan::SaveExtension::Save(fresh, "saveKey"));
        EXPECT_EQ(flaky.store->Stored("saveKey"), stored);
    }
    // This successful Load is what opens the key again, so it has to come before the Save below.
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{}).level, 40);
    EXPECT_TRUE(Zolvan::SaveExtension::Save(progress, "saveKey"));
}

// Taking the notice clears it, and further failures in the same run do not raise it again. A
// successful save ends the run, so the next failure raises a new notice.
TEST(PlayerDataTest, AFailedSaveIsToldOnceUntilASaveWorksAgain) {
    FlakyWorld flaky;
    engine::ScopedLogRecorder log;
    Zolvan::PlayerData data;
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    flaky.store->failWrites = true;
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_TRUE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << "one line for the run of failures";
    flaky.store->failWrites = false;
    EXPECT_TRUE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
    flaky.store->failWrites = true;
    EXPECT_FALSE(Zolvan::SaveExtension::Save(data, "saveKey"));
    EXPECT_TRUE(Zolvan::SaveExtension::TakeFailureNotice());

    engine::World another;  // a new world knows nothing of this one's failures
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice());
}

// A number of the right kind but out of range is moved to the nearest bound and the record is
// kept, with one warning for each number moved. The record with level -5, money -20 and lastMoney
// -1 therefore gives three.
TEST(PlayerDataTest, NumbersTheGameNeverSavesAreRepairedWithAWarning) {
    using Zolvan::CurrencyData;
    using Zolvan::PlayerData;
    struct Case {
        const char* text;
        int32_t level;
        int32_t money;
        float gift;
        int warnings;
    };
    const Case cases[] = {
        {R"({"level":7,"currency":{"money":40},"giftPercents":0.5})", 7, 40, 0.5f, 0},
        {R"({"level":-1})", 0, 0, 0.0f, 1},
        {R"({"level":-5,"currency":{"money":-20,"lastMoney":-1}})", 0, 0, 0.0f, 3},
        {R"({"level":2147483647})", PlayerData::kMaxLevel, 0, 0.0f, 1},
        {R"({"level":1e300})", PlayerData::kMaxLevel, 0, 0.0f, 1},
        {R"({"currency":{"money":2147483647}})", 0, CurrencyData::kMaxMoney, 0.0f, 1},
        {R"({"giftPercents":-0.17})", 0, 0, 0.0f, 1},
        {R"({"giftPercents":1e39})", 0, 0, 1.0f, 1},
        {R"({"giftPercents":-1e39})", 0, 0, 0.0f, 1},
    };
    // 1e300 fits no integer and 1e39 exceeds the largest float, about 3.4e38, so both must be
    // bounded before they are narrowed to the member's type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::World world;
        engine::ScopedLogRecorder log;
        world.prefs().Set("saveKey", c.text);
        PlayerData loaded = Zolvan::SaveExtension::Load("saveKey", PlayerData{});
        EXPECT_EQ(loaded.level, c.level);
        EXPECT_EQ(loaded.currency.money, c.money);
        EXPECT_GE(loaded.currency.lastMoney, 0);
        EXPECT_EQ(loaded.giftPercents, c.gift);
        EXPECT_EQ(log.sink().Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    }
}

// Unlike a number out of range, a value of the wrong kind rejects the whole record. The error
// gives the path to the first such value: in ["candy",3,true] that is index 1, and the boolean
// after it goes unmentioned.
TEST(PlayerDataTest, AMemberOfTheWrongKindIsNamedWithWhatItIsAndNothingElseIsBlamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"level":3,"currency":{"money":"12","lastMoney":5},"giftPercents":0.5})",
         R"("currency.money" is a string, expected a number)"},
        {R"({"level":"five","hideSeconds":7,"currency":{"money":40}})",
         R"("level" is a string, expected a number)"},
        // A repair before the problem is not told either: the record is not taken.
        {R"({"level":-1,"isFiveStars":1})", R"("isFiveStars" is a number, expected a boolean)"},
        {R"({"hideSeconds":null})", R"("hideSeconds" is null, expected a number)"},
        {R"({"currency":[1,2]})", R"("currency" is an array, expected an object)"},
        {R"({"openSkinIds":["candy",3,true]})",
         R"("openSkinIds[1]" is a number, expected a string)"},
        {R"({"selectedSkins":{"0":"candy"}})",
         R"("selectedSkins" is an object, expected an array)"},
        {R"({"giftPercents":true,"level":2})", R"("giftPercents" is a boolean, expected a number)"},
        {R"([1,2])", "the record is an array, expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::World world;
        engine::ScopedLogRecorder log;
        world.prefs().Set("saveKey", c.text);
        Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
        // Lines of all levels are counted here, so a stray repair warning would fail the test as
        // well as a second error.
        ASSERT_EQ(log.sink().lines.size(), 1u) << "one line, for the member that is wrong";
        EXPECT_EQ(log.sink().lines[0].level, LogLevel::Error);
        // The parentheses are part of the search, so the message must contain this problem as a
        // complete bracketed phrase, with nothing added to it.
        EXPECT_NE(log.sink().lines[0].message.find(std::string("(") + c.problem + ")"),
                  std::string::npos)
            << log.sink().lines[0].message;
    }
}

TEST(PlayerDataTest, WhateverTheRecordHoldsItIsSavedAsTextItsReaderTakes) {
    using Zolvan::PlayerData;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Infinity and NaN have no JSON form, so writing them out unchanged would produce text that
    // Load cannot parse.
    for (float gift : {kInf, -kInf, std::nanf(""), 3.4e38f, -0.5f}) {
        for (int64_t seconds : {INT64_MIN, INT64_MAX, int64_t{3} << 40}) {
            engine::World world;
            engine::ScopedLogRecorder log;
            PlayerData data;
            data.level = INT32_MIN;
            data.currency = {INT32_MAX, INT32_MIN};
            data.hideSeconds = seconds;
            // The opposite extreme (INT64_MIN has no negation).
            data.lastVoteSeconds = seconds == INT64_MIN ? INT64_MAX : -seconds;
            data.giftPercents = gift;
            ASSERT_TRUE(Zolvan::SaveExtension::Save(data, "saveKey"));
            PlayerData loaded = Zolvan::SaveExtension::Load("saveKey", PlayerData{});
            // Warnings are allowed here, since the values may need repair; an error would mean
            // that Save wrote a record its own reader rejects.
            EXPECT_EQ(log.sink().Count(LogLevel::Error), 0) << *world.prefs().Get("saveKey");
            // NaN fails both comparisons, so this range check rejects it too.
            EXPECT_TRUE(loaded.giftPercents >= 0.0f && loaded.giftPercents <= 1.0f);
            EXPECT_EQ(loaded.level, 0);
            EXPECT_EQ(loaded.currency.money, Zolvan::CurrencyData::kMaxMoney);
            EXPECT_LE(std::abs(loaded.hideSeconds), PlayerData::kSecondsLimit);
        }
    }
    // Times past 2038 and 2068 are kept as they are.
    engine::World world;
    PlayerData later;
    // The 64-bit literal is needed because shifting a 32-bit 3 by 40 places is undefined. The
    // result, about 3.3 × 10^12 seconds, must come back unrepaired, so kSecondsLimit cannot be
    // lower than that.
    later.hideSeconds = int64_t{3} << 40;
    Zolvan::SaveExtension::Save(later, "saveKey");
    EXPECT_EQ(Zolvan::SaveExtension::Load("saveKey", PlayerData{}).hideSeconds, int64_t{3} << 40);
}

TEST(CurrencyDataTest, CoinsStayWithinZeroAndTheCeiling) {
    using Zolvan::CurrencyData;
    struct Case {
        int32_t money;
        int64_t added;
        int32_t after;
    };
    // The cases cover a plain gain and loss, 100 - 400 stopping at 0, a gain that crosses the
    // ceiling by 30, a total already above the ceiling, and an amount too large for 32 bits. The
    // sum must be bounded before it is narrowed, or the last two would wrap.
    for (Case c : {Case{100, 40, 140}, Case{100, -40, 60}, Case{100, -400, 0},
                   Case{CurrencyData::kMaxMoney - 10, 40, CurrencyData::kMaxMoney},
                   Case{INT32_MAX, 1, CurrencyData::kMaxMoney},
                   Case{0, int64_t{INT32_MAX} * 5, CurrencyData::kMaxMoney}}) {
        CurrencyData currency{c.money, 0};
        currency.Add(c.added);
        EXPECT_EQ(currency.money, c.after) << c.money << " + " << c.added;
    }
}

// --- utilities ----------------------------------------------------------------------------

TEST(ExtensionsTest, NamesRandomPicksAndTheBoundedList) {
    engine::World world;
    using Zolvan::ZovidozaExtensions;
    EXPECT_EQ(ZovidozaExtensions::GetName(EGamestate::Next_v2), "Next_v2");
    // The value 4 has no name in the enum, so the lookup answers with an empty optional instead of
    // text.
    EXPECT_EQ(ZovidozaExtensions::GetName(static_cast<EGamestate>(4)), std::nullopt);
    EXPECT_THAT(ZovidozaExtensions::GetNames({EGamestate::Game, EGamestate::Shop}),
                ElementsAre("Game", "Shop"));
    bool sawMin = false;
    // The integer range leaves out its upper end, so 3 to 6 yields 3, 4 or 5, while the float
    // range may reach its end. With 500 even draws from three values, missing the 3 altogether is
    // practically impossible.
    for (int i = 0; i < 500; ++i) {
        int drawn = ZovidozaExtensions::FromMinMax(Zolvan::IntPair{3, 6});
        ASSERT_GE(drawn, 3);
        ASSERT_LT(drawn, 6);
        sawMin |= drawn == 3;
        float real = ZovidozaExtensions::FromMinMax(glm::vec2(0.18f, 0.19f));
        ASSERT_GE(real, 0.18f);
        ASSERT_LE(real, 0.19f);
    }
    EXPECT_TRUE(sawMin);

    std::vector<int> one{42};
    EXPECT_EQ(Zolvan::CollectionExtensions::GetRandom(one), 42);
    std::vector<int> list{1, 2, 3};
    // The start value of -1 is no valid index, so the 2 checked below must have been written by
    // the call.
    int rng = -1;
    Zolvan::CollectionExtensions::GetRandom(list, rng, 0, 2);
    EXPECT_EQ(rng, 2);
    // The list is already at its limit of 3, so adding 4 pushes out the oldest element, 1; the
    // list of one below has room and loses nothing.
    Zolvan::CollectionExtensions::Push(list, 4, 3);
    EXPECT_THAT(list, ElementsAre(2, 3, 4));
    std::vector<int> shortList{1};
    Zolvan::CollectionExtensions::Push(shortList, 2, 3);
    EXPECT_THAT(shortList, ElementsAre(1, 2));
}

// Passing itself as the template argument lets Instance() return a Service pointer without a cast.
class Service : public Zolvan::DontDestroySingleton<Service> {};

TEST(SingletonTest, TheFirstInstanceSurvivesReloadsAndLaterCopiesVanish) {
    engine::World world;
    world.RegisterScene(0, [] { engine::GameObject::Create("Service")->AddComponent<Service>(); });
    world.LoadSceneNow(0);
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    // The second load runs the builder again and so creates another Service. The checks come after
    // a Tick, by which time the copy must be gone and the first instance must have outlived the
    // scene it was created in.
    world.LoadScene(0);
    world.Tick(kFrame);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

}  // namespace
