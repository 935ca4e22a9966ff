/*
 * Tests when the rating prompt is due, what its three answers save and report, when a like opens
 * the store page, and which application ids are accepted. The fixture runs the game on a simulated
 * clock; a test reaches the prompt either by winning a level and leaving the reward screen or by
 * switching the states itself. Results are read from the live player, the saved preferences, the
 * last analytics event and the list of opened URLs. Times are compared to the second or to the
 * frame, so the order of clock readings, presses and waits matters.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "framework/PlayerData.hpp"
#include "game/systems/RateusSystem.hpp"
#include "game/ui/NextUIScreenV2.hpp"
#include "game/ui/RateUIScreen.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// The prompt as authored: due from level 4, hidden a day after a close and a week after a
// dislike, the store page opened 0.5 + 0.15 s after a like, for com.zolvan.flasksort.
namespace {

// 2026-12-23 09:00 UTC, the fixture's clock, on the prompt's clock (seconds since 2000).
constexpr int32_t kFixtureStart = 851331600;

class RateUsTest : public gametest::RewardSceneFixture {
protected:
    RateusSystem* Rate() { return Zolvan::Bootstrap::GetSystem<RateusSystem>(); }
    RateUIScreen* Prompt() { return Screen<RateUIScreen>(); }
    // Passes through the reward state first, as a won level does. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void EnterPrompt() {
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Next_v2);
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Rate);
        ASSERT_EQ(State(), "Rate");
    }
    // Reads the text back from the preferences instead of asking the live player, so an answer
    // that changed memory but was never saved fails the test.
    Zolvan::PlayerData Stored() {
        Zolvan::PlayerData stored;
        std::optional<engine::Json> json =
            engine::Json::Parse(world.prefs().Get("saveKey").value_or(""));
        // The json check comes first because an empty optional must not be dereferenced.
        EXPECT_TRUE(json && Zolvan::FromJson(*json, stored, nullptr));
        return stored;
    }
};

// Both edges are covered: level 4 itself is enough, and the hidden moment must be strictly past,
// so hideSeconds equal to now is not yet due.
TEST_F(RateUsTest, IsDueFromItsLevelOnceTheHiddenMomentHasPassedAndNeverAfterALike) {
    struct Case {
        const char* name;
        bool fiveStars;
        int level;
        int32_t hiddenFor;  // seconds from now
        bool due;
    } cases[] = {{"rated", true, 10, -100, false},
                 {"below its level", false, 3, -100, false},
                 {"hidden until this very second", false, 4, 0, false},
                 {"a second past the hidden moment", false, 4, -1, true},
                 {"hidden for a while yet", false, 9, 86400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zolvan::PlayerData saved;
        saved.isFiveStars = c.fiveStars;
        StartAt(c.level, saved);
        // Set after the start because it needs the running clock. No time passes before the check,
        // so an offset of 0 means this very second.
        player().hideSeconds = Rate()->GetCurrentTIme() + c.hiddenFor;
        EXPECT_EQ(Rate()->IsRateAvailable(), c.due);
    }
}

TEST_F(RateUsTest, ItsClockCountsWholeSecondsSince2000AndTheHiddenMomentEndsASecondLater) {
    StartAt(4);
    EXPECT_EQ(Rate()->GetCurrentTIme(), kFixtureStart + 1) << "1.02 s into the run";
    EXPECT_TRUE(Rate()->IsRateAvailable()) << "a new record is due at once";
    player().hideSeconds = Rate()->GetCurrentTIme();
    EXPECT_FALSE(Rate()->IsRateAvailable());
    // From 1.02 s to 2.02 s the whole count rises by one, the smallest step that gets past the
    // hidden moment.
    world.clock().Advance(1.0);
    EXPECT_TRUE(Rate()->IsRateAvailable());
}

TEST_F(RateUsTest, EveryAnswerIsReportedSavedAndLeadsToTheNextLevel) {
    struct Case {
        const char* button;
        int stars;
        bool fiveStars;
        // A day is 86400 s, a week 604800 s. A like stores no times at all: isFiveStars alone
        // keeps the prompt away.
        int32_t hiddenFor;
    } cases[] = {{"likeButton", 5, true, 0},
                 {"exitButton", 0, false, 86400},
                 {"dislikeButton", 0, false, 604800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StartAt(4);
        PlayToTheEnd();
        ASSERT_EQ(State(), "Next_v2");
        Wait(2.1);
        Press(Screen<NextUIScreenV2>()->buttonsGroup->nextLevelButton);
        ASSERT_EQ(State(), "Rate");
        // Read before the press, as the saved moments must equal the second in which the answer is
        // given.
        int64_t now = Rate()->GetCurrentTIme();
        engine::Button* answer = c.stars == 5           ? Prompt()->LikeButton()
                                 : c.hiddenFor == 86400 ? Prompt()->ExitButton()
                                                        : Prompt()->DislikeButton();
        ASSERT_EQ(answer->gameObject()->name(), c.button);
        Press(answer);
        EXPECT_EQ(State(), "Game");
        EXPECT_EQ(player().level, 5);
        const sdk::AnalyticsEvent* rated = LastEvent("rate_us");
        ASSERT_NE(rated, nullptr);
        ASSERT_EQ(rated->params.size(), 2u);
        EXPECT_EQ(rated->params[0].first, "show_reason");
        EXPECT_EQ(std::get<std::string>(rated->params[0].second), "new_player");
        EXPECT_EQ(rated->params[1].first, "rate_result");
        // std::get throws when the parameter holds another type, so this also checks that the
        // stars are sent as an int32_t.
        EXPECT_EQ(std::get<int32_t>(rated->params[1].second), c.stars);
        Zolvan::PlayerData stored = Stored();
        EXPECT_EQ(stored.level, 5);
        EXPECT_EQ(stored.isFiveStars, c.fiveStars);
        EXPECT_EQ(stored.lastVoteSeconds, c.fiveStars ? 0 : now);
        EXPECT_EQ(stored.hideSeconds, c.fiveStars ? 0 : now + c.hiddenFor);
    }
}

TEST_F(RateUsTest, ALikeOpensTheStorePageAfterTheReload) {
    StartAt(4);
    EnterPrompt();
    // Click instead of Press, so that the frames counted below start at the answer itself.
    Prompt()->LikeButton()->Click();
    const std::vector<std::string>& opened = world.application().openedUrls();
    EXPECT_TRUE(opened.empty());
    Frames(2);
    ASSERT_EQ(State(), "Game") << "the next level is loaded first";
    Frames(36);  // 38 frames: 0.633 s of the 0.65 s
    EXPECT_TRUE(opened.empty());
    // 40 frames make 0.667 s, just past the 0.65 s.
    Frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=com.zolvan.flasksort");
}

// An id needs at least two parts joined by dots, each starting with a letter and going on with
// ASCII letters, digits or underscores. So "a.b" passes, while "com.2game" and "com._game" fail on
// the first character of their second part.
TEST_F(RateUsTest, OnlyAnApplicationIdIsAcceptedAsTheStoreId) {
    struct Case {
        const char* id;
        bool valid;
    } cases[] = {{"com.zolvan.flasksort", true},
                 {"com.Example_2.game", true},
                 {"a.b", true},
                 {"flasksort", false},
                 {"", false},
                 {"com..game", false},
                 {".com.game", false},
                 {"com.game.", false},
                 {"com.2game", false},
                 {"com._game", false},
                 {"com.game&x=1", false},
                 {"com.game; xdg-open evil", false},
                 {"com.gäme", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RateusSystem::IsValidApplicationId(c.id), c.valid) << c.id;
    }
    // The same rule holds while the scene loads: the error names the field, and no scene is left
    // behind.
    std::string error = ChangeSceneValue("\"com.zolvan.flasksort\"", "\"com.zolvan;rm -rf ~\"");
    EXPECT_NE(error.find("RateusSystem.googlePlayID"), std::string::npos) << error;
    EXPECT_EQ(scene, nullptr);
}

}  // namespace
