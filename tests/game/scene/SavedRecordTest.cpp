#include <gtest/gtest.h>

#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "game/systems/RateusSystem.hpp"
#include "game/ui/RateUIScreen.hpp"
#include "game/ui/SaveFailureNotice.hpp"
#include "tests/engine/FlakyPreferenceStore.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// What a hand-edited or damaged saved record can do to the game: it starts, shows numbers that
// make sense, and never holds the player on a screen.
namespace {

using Zolvan::CurrencyData;
using Zolvan::PlayerData;

class SavedRecordTest : public gametest::RewardSceneFixture {
protected:
    void StartWithRecord(const std::string& text) {
        world.prefs().Set("saveKey", text);
        Start();
        Wait(1.0);
    }
    std::string LevelCaption() {
        for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
            if (text->gameObject()->name() == "levelText") {
                return text->text;
            }
        }
        return "<none>";
    }
    int Played() {
        const std::vector<LevelConfig*>& levels = assets->gameConfig()->Levels();
        return static_cast<int>(std::find(levels.begin(), levels.end(), game().levelConfig) -
                                levels.begin());
    }
    // A visible button that leads on from a reward screen without a video, if any.
    engine::Button* WayOn() {
        for (const char* name :
             {"nextLevelButton", "lostGiftButton", "skipGiftButton", "nextButton", "skipButton"}) {
            engine::Button* button = Button(name);
            if (button && Visible(button) && button->interactable) {
                return button;
            }
        }
        return nullptr;
    }
};

TEST_F(SavedRecordTest, ALevelOutOfRangeStartsAPlayableLevelWithASensibleCaption) {
    struct Case {
        const char* record;
        const char* caption;
        bool fromTheCatalogue;  // else drawn from the range past it
    };
    const Case cases[] = {
        {R"({"level":-1})", "Level 1", true},
        {R"({"level":-5,"currency":{"money":-3}})", "Level 1", true},
        {R"({"level":2147483647})", "Level 2,147,483,647", false},
        {R"({"level":-2147483648})", "Level 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        StartWithRecord(c.record);
        ASSERT_EQ(State(), "Game");
        EXPECT_EQ(LevelCaption(), c.caption);
        EXPECT_EQ(Played() == 0, c.fromTheCatalogue);
        EXPECT_GE(player().currency.money, 0);
        EXPECT_FALSE(game().flasks.empty());
    }
}

TEST_F(SavedRecordTest, WinningTheLastCountableLevelKeepsItsNumber) {
    Zolvan::PlayerData saved = Rated();
    saved.level = PlayerData::kMaxLevel;
    Save(saved);
    Start();
    Zolvan::Signals::Get<GameRestartSignal>().Dispatch(false);
    Frames(2);
    EXPECT_EQ(player().level, PlayerData::kMaxLevel);
    EXPECT_EQ(LevelCaption(), "Level 2,147,483,647");
}

TEST_F(SavedRecordTest, CoinsStopAtTheCeilingInsteadOfWrapping) {
    for (int32_t start : {CurrencyData::kMaxMoney - 10, INT32_MAX - 10}) {
        SCOPED_TRACE(start);
        PlayerData saved = Rated();
        saved.currency = {start, start};
        StartAt(3, saved);
        PlayToTheEnd();
        ASSERT_EQ(State(), "Next_v2");
        EXPECT_EQ(Money(), CurrencyData::kMaxMoney);
        Press(Button("getBonusCoinsButton"));
        WatchVideo();
        EXPECT_EQ(Money(), CurrencyData::kMaxMoney);
    }
}

struct WayOnCase {
    const char* state;
    const char* gift;  // the stored gift progress, as the record writes it
};

// A scene registers once per test, so each reward state gets a test of its own.
class RewardScreenWayOn : public SavedRecordTest,
                          public ::testing::WithParamInterface<WayOnCase> {};

TEST_P(RewardScreenWayOn, OffersAWayOnWithNoVideoToWatch) {
    const WayOnCase& c = GetParam();
    UseRewardState(c.state);
    ads->SetFill(false);
    StartWithRecord(std::string(R"({"level":3,"isFiveStars":true,"giftPercents":)") + c.gift + "}");
    PlayToTheEnd();
    ASSERT_EQ(State(), c.state);
    // Each screen may take a few seconds to offer its way on, and one may lead to another.
    for (int step = 0; step < 4 && State() != "Game"; ++step) {
        Wait(3.1);
        engine::Button* button = WayOn();
        ASSERT_NE(button, nullptr) << "held on " << State();
        Press(button);
    }
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(player().level, 4);
    EXPECT_TRUE(player().giftPercents >= 0.0f && player().giftPercents <= 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    GiftProgress, RewardScreenWayOn,
    ::testing::Values(WayOnCase{"Next_v2", "-0.5"}, WayOnCase{"Next_v2", "-1e39"},
                      WayOnCase{"Next_v2", "1e39"}, WayOnCase{"Next_v2", "0.99"},
                      WayOnCase{"PresentBox", "-0.5"}, WayOnCase{"PresentBox", "1e39"},
                      WayOnCase{"Next", "-0.5"}),
    [](const ::testing::TestParamInfo<WayOnCase>& c) {
        std::string name = std::string(c.param.state) + "_gift_";
        for (const char* at = c.param.gift; *at; ++at) {
            name += *at == '-'   ? std::string("minus")
                    : *at == '.' ? std::string("_")
                                 : std::string(1, *at);
        }
        return name;
    });

TEST_F(SavedRecordTest, TheRatingPromptKeepsTimeAfter2068AndAcrossClockJumps) {
    // 2070 is past what 32-bit seconds since 2000 hold; a jump of decades must not wrap either.
    for (double jump : {44.0 * 365 * 86400, 90.0 * 365 * 86400}) {
        SCOPED_TRACE(jump);
        world.clock().Advance(jump);
        StartAt(4);
        auto* rate = Zolvan::Bootstrap::GetSystem<RateusSystem>();
        ASSERT_TRUE(rate->IsRateAvailable());
        const int64_t now = rate->GetCurrentTIme();
        const int64_t hidden = rate->hideSeconds;
        EXPECT_GT(now, int64_t{INT32_MAX});
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Next_v2);
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Rate);
        Press(Screen<RateUIScreen>()->ExitButton());
        EXPECT_EQ(player().hideSeconds, now + hidden);
        EXPECT_FALSE(Zolvan::Bootstrap::GetSystem<RateusSystem>()->IsRateAvailable());
        world.clock().Advance(86400.0 + 1.0);
        EXPECT_TRUE(Zolvan::Bootstrap::GetSystem<RateusSystem>()->IsRateAvailable());
    }
}

// The game over a store that refuses writes for a while, as a full or locked one does.
class SaveFailureTest : public gametest::RewardSceneFixture {
protected:
    void SetUp() override {
        RewardSceneFixture::SetUp();
        auto owned = std::make_unique<enginetest::FlakyPreferenceStore>();
        store = owned.get();
        world.SetPreferenceStore(std::move(owned));
    }
    // Leaves the level by the restart button's road and runs the next start-up.
    void Restart() {
        Zolvan::Signals::Get<GameRestartSignal>().Dispatch(true);
        Frames(2);
    }
    bool NoticeShown() {
        for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) {
            if (text->gameObject()->name() == "saveNoticeText") {
                return true;
            }
        }
        return false;
    }

    enginetest::FlakyPreferenceStore* store = nullptr;
};

TEST_F(SaveFailureTest, ThePlayerIsToldOnceAndTheNextSaveTriesAgain) {
    StartAt(3, Rated());
    EXPECT_FALSE(NoticeShown());
    store->failWrites = true;
    player().currency.money = 77;
    Restart();
    EXPECT_EQ(player().currency.money, 77) << "the record in play stays the truth";
    EXPECT_TRUE(NoticeShown()) << "the level after the failed save says so";
    Wait(SaveFailureNotice::kShowSeconds + 0.1);
    EXPECT_FALSE(NoticeShown());

    Restart();  // fails again: already told
    EXPECT_FALSE(NoticeShown());

    store->failWrites = false;
    player().currency.money = 88;
    Restart();
    EXPECT_FALSE(NoticeShown());
    EXPECT_NE(store->Stored("saveKey")->find("\"money\":88"), std::string::npos);

    store->failWrites = true;
    Restart();
    EXPECT_TRUE(NoticeShown()) << "a new run of failures is told again";
    // It never takes a tap meant for the board or the buttons.
    EXPECT_EQ(engine::UIEventSystem::Raycast({540.0f, 300.0f}), nullptr);
}

// Levels won while the store refuses writes are neither thrown away nor replayed: play goes on
// from the record in play, and the first save the store takes holds the latest level and coins.
TEST_F(SaveFailureTest, LevelsWonWhileSavesFailReachTheStoreOnceItTakesAWrite) {
    for (int failures : {1, 2, 3}) {
        SCOPED_TRACE(failures);
        StartAt(3, Rated());
        store->failingWrites = failures;
        int32_t level = 3;
        int32_t money = Money();
        for (int win = 0; win < 4; ++win) {
            PlayToTheEnd();
            ASSERT_EQ(State(), "Next_v2");
            Wait(3.1);
            ASSERT_TRUE(Visible(Button("nextLevelButton")));
            EXPECT_GT(Money(), money) << "the level pays";
            money = Money();
            Press(Button("nextLevelButton"));
            ASSERT_EQ(State(), "Game");
            EXPECT_EQ(player().level, ++level) << "the next level, not the one the store has";
            EXPECT_EQ(Money(), money);
            std::optional<std::string> stored = store->Stored("saveKey");
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->find("\"level\":" + std::to_string(level) + ",") != std::string::npos,
                      win >= failures)
                << *stored;
            if (win >= failures) {
                EXPECT_NE(stored->find("\"money\":" + std::to_string(money) + ","),
                          std::string::npos)
                    << *stored;
            }
        }
        // A failure at the exit is tried again by the next exit save, with the same record.
        store->failingWrites = 1;
        player().currency.money = 5;
        EXPECT_FALSE(Zolvan::Bootstrap::SavePlayerData());
        EXPECT_TRUE(Zolvan::Bootstrap::SavePlayerData());
        EXPECT_NE(store->Stored("saveKey")->find("\"money\":5,"), std::string::npos);
    }
}

}  // namespace
