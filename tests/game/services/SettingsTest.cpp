/*
 * Checks the player settings at two levels: the service alone on a store that can refuse writes,
 * and the switches in a running level. The store tests start the service, apply changes and
 * compare the current settings with the JSON that was stored. The scene tests press the settings'
 * own buttons and look at the effects: recorded sounds and haptics, moves on the board, and the
 * symbol value carried by the balls. A change is expected to act at once, so its effects are
 * checked in the level where the switch was pressed.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "framework/SaveExtension.hpp"
#include "framework/UIManager.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/ui/SettingsUIScreen.hpp"
#include "game/ui/ShopUIScreen.hpp"
#include "tests/engine/FlakyPreferenceStore.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

using engine::LogLevel;

// The settings service alone, on a store that can be made to fail.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The world takes ownership of the store and the test keeps a plain pointer to steer it, which
    // is valid while the world holds that store. The clock is set to a fixed time because the key
    // for unreadable settings contains it.
    SettingsStoreTest() {
        auto owned = std::make_unique<enginetest::FlakyPreferenceStore>();
        store = owned.get();
        world.SetPreferenceStore(std::move(owned));
        world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
    }
    // A test that needs a stored record writes it before this call; the settings are checked
    // straight afterwards, with no frame ticked.
    SettingsSingleton* StartService() {
        return engine::GameObject::Create("SettingsSingleton")->AddComponent<SettingsSingleton>();
    }

    engine::World world;
    enginetest::FlakyPreferenceStore* store = nullptr;
    engine::ScopedLogRecorder log;
};

TEST_F(SettingsStoreTest, UnreadableSettingsAreKeptAsideAndTheDefaultsServe) {
    // Valid JSON, but with a string where the setting is a bool, so it is the value and not the
    // syntax that cannot be read.
    const std::string damaged = R"({"sound":"loud"})";
    store->Set(SettingsSingleton::kKey, damaged);
    SettingsSingleton* service = StartService();
    EXPECT_EQ(SettingsSingleton::Current(), PlayerSettings{});
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
    // The damaged text is kept unchanged under a key ending in the simulated time, so a later save
    // to the main key does not destroy it.
    EXPECT_EQ(store->Stored("settings.unreadable.2026-12-23T08:00:00.000Z"), damaged);

    PlayerSettings quiet;
    quiet.sound = false;
    // Saving works again after the bad record, and the full set of fields is written although one
    // differs from the defaults.
    EXPECT_TRUE(service->Apply(quiet));
    EXPECT_EQ(store->Stored(SettingsSingleton::kKey),
              R"({"sound":false,"vibration":true,"symbols":false,"gameSpeed":"normal"})");
}

TEST_F(SettingsStoreTest, AChangeTheStoreRefusesHoldsForTheRunAndIsNoLostProgress) {
    SettingsSingleton* service = StartService();
    store->failWrites = true;
    PlayerSettings changed;
    changed.vibration = false;
    EXPECT_FALSE(service->Apply(changed));
    // The same object is changed further, so the second refused save carries both changes:
    // vibration off and symbols on.
    changed.symbols = true;
    EXPECT_FALSE(service->Apply(changed));
    // Apply returns false for the failed write, yet the new values are in force; the result speaks
    // of the store, not of the settings in use.
    EXPECT_EQ(SettingsSingleton::Current(), changed);
    EXPECT_TRUE(service->LastSaveFailed());
    EXPECT_EQ(log.sink().Count(LogLevel::Warning), 1) << "one line for the run of failures";
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    EXPECT_FALSE(Zolvan::SaveExtension::TakeFailureNotice())
        << "the banner about unsaved progress is not for settings";

    store->failWrites = false;
    // The values equal the current ones by now, but they must still be written. Skipping the save
    // as "nothing changed" would leave the store without the two refused changes.
    EXPECT_TRUE(service->Apply(changed));
    EXPECT_FALSE(service->LastSaveFailed());
    EXPECT_EQ(store->Stored(SettingsSingleton::kKey),
              R"({"sound":true,"vibration":false,"symbols":true,"gameSpeed":"normal"})");
}

class SettingsSceneTest : public gametest::LevelSceneFixture {
protected:
    // Returns the device's own list, so clearing it through this reference clears the record. The
    // cast throws if the world's audio is not the recording device.
    std::vector<std::string>& Played() {
        return dynamic_cast<engine::RecordingAudioDevice&>(world.audio()).played;
    }
    bool Open() {
        engine::GameObject* screen = Zolvan::UIManager::GetUIScreen(EGamestate::Settings)->screen;
        return screen->activeInHierarchy();
    }
};

// Each switch acts at once, in the middle of a level: a completed flask and the win play their
// sounds and haptics only as the switches say.
TEST_F(SettingsSceneTest, TheSoundAndHapticsObeyTheSwitchesFromTheMomentTheyChange) {
    struct Case {
        bool sound;
        bool vibration;
    };
    for (const Case& c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", vibration " +
                     (c.vibration ? "on" : "off"));
        // The last letter of a flask is its top ball: "ab" gives its b to "bbb" and then its a to
        // "aaa", which fills both and wins in two moves.
        StartLevel(5, {"aaa", "bbb", "ab", ""});
        // A ball lifted and put back before the change, with whatever was set before.
        TapFlask(2);
        // Sound and haptics have been used once under the old switches by now, so a value
        // remembered from that first use would show up as a wrong result below.
        TapFlask(2);
        Wait(0.7);
        ASSERT_TRUE(Button("settingsButton")->Click());
        ASSERT_TRUE(Open());
        // The button flips the setting, so it is pressed only when the current value differs from
        // the case's; what an earlier round left behind does not matter.
        if (SettingsSingleton::Current().sound != c.sound) {
            ASSERT_TRUE(Button("soundToggle")->Click());
        }
        if (SettingsSingleton::Current().vibration != c.vibration) {
            ASSERT_TRUE(Button("vibrationToggle")->Click());
        }
        EXPECT_EQ(Text("soundState"), c.sound ? "On" : "Off");
        EXPECT_EQ(Text("vibrationState"), c.vibration ? "On" : "Off");
        ASSERT_TRUE(Button("settingsCloseButton")->Click());
        EXPECT_FALSE(Open());
        // Lifting the ball and pressing the settings' buttons may have left entries, so both
        // records are emptied just before the moves that count.
        Played().clear();
        haptics->played.clear();
        Move(2, 1);  // completes flask 1
        Move(2, 0);  // and flask 0: the win
        Wait(0.5);
        EXPECT_EQ(!Played().empty(), c.sound) << Played().size();
        // Sound is checked as some or none, haptics by exact number: three for the two moves and
        // the win together.
        EXPECT_EQ(haptics->played.size(), c.vibration ? 3u : 0u);
        Restart();
    }
}

TEST_F(SettingsSceneTest, TheSettingsCoverTheBoardAndTheHudUntilClosed) {
    StartAt(3);
    ASSERT_TRUE(Button("settingsButton")->Click());
    ASSERT_TRUE(Open());
    // The game state stays the same while the screen is open, so code that asks for the state
    // cannot tell that the settings are showing.
    EXPECT_EQ(State(), "Game") << "no state of their own: the level goes on underneath";
    // A tap on a flask meets the settings' backdrop.
    std::vector<std::vector<int>> board = Board();
    FlaskComponent* flask = Flask(0);
    // The tap is aimed at a point on the flask itself, turned from the flask's space to the world
    // and then to the screen, so what stops it is the backdrop and not a miss.
    TapScreen(
        game().camera->WorldToScreenPoint(flask->transform()->TransformPoint({0.0f, 0.0f, 2.0f})));
    Wait(0.5);
    EXPECT_EQ(Board(), board);
    // An unchanged board is not enough, since a lifted ball may leave the stacks alike; the empty
    // command list shows that the tap did not arrive.
    EXPECT_EQ(game().moveCommands.size(), 0u);
    ASSERT_TRUE(Button("settingsCloseButton")->Click());
    // The same flask now answers with one command, which shows that the earlier tap was blocked
    // and not merely aimed at a flask that cannot move.
    TapFlask(0);
    Wait(0.5);
    EXPECT_EQ(game().moveCommands.size(), 1u) << "the board takes taps again";
}

// Each ball carries its colour slot's symbol for the renderer while symbols are on, and none
// while they are off; the switch repaints the board at once, and the settings' own preview shows
// the symbols either way.
TEST_F(SettingsSceneTest, EveryBallCarriesItsColoursSymbolWhileTheSwitchIsOn) {
    // Four colours in shifted order: every full flask is mixed, so none is complete, and each
    // colour lies at each height once.
    StartLevel(5, {"abcd", "bcda", "cdab", "dabc", "", ""});
    auto symbolOf = [](engine::GameObject* ball) {
        // The fallback of -1 keeps a ball whose property was never set apart from one set to 0,
        // which means no symbol.
        return ball->GetComponent<engine::MeshRenderer>()->propertyBlock().GetFloat(
            engine::kBallSymbolProperty, -1.0f);
    };
    // Reads the flasks anew on each call, so the same lambda serves before and after a switch.
    auto board = [&] {
        std::vector<std::pair<int, float>> seen;  // colour slot, symbol
        for (FlaskComponent* flask : game().flasks) {
            for (BallComponent* ball : flask->Stack()) {
                seen.emplace_back(ball->Index(), symbolOf(ball->gameObject()));
            }
        }
        return seen;
    };
    for (auto [slot, symbol] : board()) {
        EXPECT_EQ(symbol, 0.0f) << "slot " << slot;
    }
    ASSERT_TRUE(Button("settingsButton")->Click());
    ASSERT_TRUE(Button("symbolsToggle")->Click());
    std::map<int, float> symbols;
    // No frame is run between the press and this reading, so the repaint has to happen within the
    // click itself.
    for (auto [slot, symbol] : board()) {
        // Symbols count from 1 because 0 means none: slot 0 gets 1, and slot kBallSymbolCount
        // wraps round to 1 again.
        EXPECT_EQ(symbol, static_cast<float>(slot % engine::kBallSymbolCount + 1));
        symbols[slot] = symbol;
    }
    std::set<float> distinct;
    for (const auto& [slot, symbol] : symbols) {
        distinct.insert(symbol);
    }
    // Two slots that wrapped to the same symbol would make this set smaller than the number of
    // colours.
    EXPECT_EQ(distinct.size(), 4u) << "one shape per colour";
    auto* settings = Zolvan::UIManager::GetUIScreen<SettingsUIScreen>();
    ASSERT_TRUE(Button("symbolsToggle")->Click());
    for (auto [slot, symbol] : board()) {
        EXPECT_EQ(symbol, 0.0f) << "slot " << slot;
    }
    engine::Transform* preview = settings->symbolsPreview->transform();
    // The preview's balls stand in symbol order, child 0 with symbol 1, and keep their symbols
    // although the switch has just been turned off.
    for (int k = 0; k < preview->childCount(); ++k) {
        EXPECT_EQ(symbolOf(preview->GetChild(k)->gameObject()), static_cast<float>(k + 1));
    }

    // The shop's previews follow the switch.
    ASSERT_TRUE(Button("symbolsToggle")->Click());
    // The switch is on again after its third press, and the settings are closed before the shop is
    // opened.
    ASSERT_TRUE(Button("settingsCloseButton")->Click());
    ASSERT_TRUE(Button("shopButton")->Click());
    auto* shop = Zolvan::UIManager::GetUIScreen<ShopUIScreen>();
    shop->ChangePreview(1);  // the first skin's card, after the bonus card
    engine::Transform* shown = shop->SkinPreview(VisualType::Ball)->transform();
    // Without this check an empty preview would pass, because the loop below would compare
    // nothing.
    ASSERT_GT(shown->childCount(), 0);
    for (int k = 0; k < shown->childCount(); ++k) {
        EXPECT_EQ(symbolOf(shown->GetChild(k)->gameObject()), static_cast<float>(k + 1));
    }
}

}  // namespace
