/*
 * Tests the plain level reward screen: the coins granted on entry, the rating picture, the bonus
 * with and without a video, and where the skip button leads. Most tests start a level with a
 * chosen player record, switch to the reward state and then wait just past an authored delay
 * before looking at the buttons. The coins are paid on entry and the texts count up afterwards, so
 * the balance has to be read before the state changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/systems/PlayerRewardingSystem.hpp"
#include "game/ui/NextUIADBonusButton.hpp"
#include "game/ui/NextUIScreen.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// The level reward screen as authored: the count-up and the bonus take 1 s, the skip button
// comes 2 s after the count-up, the screen is left 0.5 s after the bonus count; coins 20 to 40,
// bonus x5, free play on levels 0 and 1, the prompt due from level 4.
namespace {

class RewardNextTest : public gametest::RewardSceneFixture {
protected:
    // The base comes first, as the switch works on what it sets up. Without the switch a won level
    // leads to Next_v2, not to the screen tested here.
    void SetUp() override {
        RewardSceneFixture::SetUp();
        UseRewardState("Next");
    }
    // The balance is taken between the start and the state change, because entering the state
    // already pays the coins. The default record keeps the rating prompt out of the way.
    void EnterFromLevel(int level, Zolvan::PlayerData saved = Rated()) {
        StartAt(level, saved);
        moneyBefore = Money();
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Next);
        ASSERT_EQ(State(), "Next");
    }
    NextUIScreen* Next() { return Screen<NextUIScreen>(); }
    PlayerRewardingSystem* System() {
        return Zolvan::Bootstrap::GetSystem<PlayerRewardingSystem>();
    }

    int moneyBefore = 0;
};

// With the 5 passed here a step is ten history entries per flask. Four flasks make steps of 40, so
// 39 entries give 0 and 119 give 2; seven make steps of 70, so 700 give 10. No flasks give 0
// instead of a division by zero, and the index has no upper limit yet.
TEST(RewardRatingTest, CountsWholeStepsOfMovesPerFlask) {
    engine::World world;
    struct Case {
        size_t flasks;
        size_t historyEntries;
        int index;
    } cases[] = {{0, 40, 0}, {4, 39, 0}, {4, 40, 1}, {4, 119, 2}, {7, 700, 10}};
    for (const Case& c : cases) {
        Zolvan::GameData game;
        // The new flask entries are null pointers, so the rating can use only how many there are.
        game.flasks.resize(c.flasks);
        game.moveCommands.resize(c.historyEntries);
        EXPECT_EQ(PlayerRewardingSystem::RatingIndex(game, 5), c.index)
            << c.flasks << " flasks, " << c.historyEntries << " entries";
    }
}

TEST_F(RewardNextTest, GrantsTheCoinsAtOnceAndClampsTheRatingPicture) {
    struct Case {
        size_t historyEntries;
        bool noFlasks;
        size_t sprite;
    } cases[] = {{0, false, 0}, {100000, false, 2}, {100000, true, 0}};
    for (const Case& c : cases) {
        StartAt(3, Rated());
        // Changed after the start and before the reward state, which works out the rating on
        // entry.
        game().moveCommands.resize(c.historyEntries);
        if (c.noFlasks) {
            game().flasks.clear();
        }
        int before = Money();
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Next);
        int granted = System()->Money();
        EXPECT_GE(granted, 20);
        // The upper end is exclusive: 40 is the largest grant.
        EXPECT_LT(granted, 41);
        EXPECT_EQ(Money(), before + granted);
        // The screen limits the index to its pictures: 100000 entries still show picture 2, and
        // without flasks picture 0.
        EXPECT_EQ(Next()->successImage->sprite, Next()->successSprites.at(c.sprite))
            << c.historyEntries << " entries";
    }
}

TEST_F(RewardNextTest, FreePlayGivesTheBonusWithoutAVideoAndNeverOffersTheSkip) {
    for (int level : {0, 1}) {
        EnterFromLevel(level);
        engine::Button* bonus = Next()->GetX10Button();
        int granted = System()->Money();
        Wait(1.1);
        ASSERT_TRUE(Visible(bonus)) << level;
        auto* look = bonus->gameObject()->GetComponent<NextUIADBonusButton>();
        EXPECT_EQ(bonus->gameObject()->GetComponent<engine::Image>()->sprite, look->freeplaySprite);
        EXPECT_EQ(
            look->multText->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition,
            look->multTextFreeplayPosition);
        EXPECT_EQ(look->multText->text, "Get x5");
        EXPECT_EQ(look->rewardText->text, std::to_string(granted * 5));
        // For a paid bonus the skip would come 3 s after entry. At 11.1 s it is still hidden, so
        // it is left out, not just late.
        Wait(10.0);
        EXPECT_FALSE(Visible(Next()->SkipButton())) << level;

        Press(bonus);
        EXPECT_FALSE(VideoAskedFor("x5_gold"));
        // The coins of the entry are part of the product. With 20 granted, the bonus adds 80 and
        // the total is 100, not 120.
        EXPECT_EQ(Money(), moneyBefore + granted * 5);
        // Covers the 1 s count and the 0.5 s before the screen is left.
        Wait(1.6);
        EXPECT_EQ(State(), "Game");
        EXPECT_EQ(player().level, level + 1);
        EXPECT_EQ(Money(), moneyBefore + granted * 5) << "the reload kept the coins";
    }
}

TEST_F(RewardNextTest, TheBonusForAVideoGrantsExactlyTheMultipliedCoins) {
    EnterFromLevel(5);
    NextUIScreen* next = Next();
    int granted = System()->Money();
    Wait(1.1);
    EXPECT_EQ(next->MoneyText()->text, "+" + std::to_string(granted));
    EXPECT_TRUE(Visible(next->GetX10Button()));
    EXPECT_FALSE(Visible(next->SkipButton()));
    // 3.1 s after entry: 1 s of counting and the 2 s delay are over.
    Wait(2.0);
    EXPECT_TRUE(Visible(next->SkipButton()));

    next->GetX10Button()->Click();
    EXPECT_TRUE(VideoAskedFor("x5_gold"));
    EXPECT_EQ(Money(), moneyBefore + granted) << "nothing before the video ends";
    // The count after the video is done, but the 0.5 s before leaving is not, so the screen can
    // still be examined.
    Wait(ads->videoLength() + 1.1);
    EXPECT_EQ(State(), "Next");
    EXPECT_EQ(Money(), moneyBefore + granted * 5);
    EXPECT_EQ(next->MoneyText()->text, "+" + std::to_string(granted * 5));
    // With both buttons gone the bonus cannot be taken twice, nor the screen left early by the
    // skip.
    EXPECT_FALSE(Visible(next->GetX10Button()));
    EXPECT_FALSE(Visible(next->SkipButton()));
    Wait(0.5);
    // The state change loads the level, which needs frames of its own after the delay.
    Frames(2);
    EXPECT_EQ(player().level, 6);
    EXPECT_EQ(Money(), moneyBefore + granted * 5);
}

// The prompt is judged by the level just won, before it is counted up: a win on 3 goes on to level
// 4 without a prompt. After a win on 4 the level stays 4 while the prompt is open.
TEST_F(RewardNextTest, AWonLevelsSkipGoesToThePromptWhenDueElseToTheNextLevel) {
    struct Case {
        int level;
        const char* state;
        int levelAfter;
    } cases[] = {{3, "Game", 4}, {4, "Rate", 4}};
    for (const Case& c : cases) {
        // Starts without the Rated() record, which would keep the prompt from ever being due.
        StartAt(c.level);
        PlayToTheEnd();
        ASSERT_EQ(State(), "Next") << c.level;
        Wait(3.1);
        Press(Next()->SkipButton());
        EXPECT_EQ(State(), c.state) << c.level;
        EXPECT_EQ(player().level, c.levelAfter);
    }
}

}  // namespace
