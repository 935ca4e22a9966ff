/*
 * Tests the reward screen with the gift: its fill over several visits, giving it up, opening it
 * for coins or a skin, and the coin bonus. A test starts a level, enters the reward state, waits
 * past the authored delays and presses a button, often going on to a second visit in the same run.
 * What a visit decided is read from the rewarding system's data, what is kept from the player, and
 * what is shown from the screen's groups. The gift's progress lives in the player record and so
 * links one visit to the next.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.hpp"
#include "game/systems/PlayerRewardingSystemV2.hpp"
#include "game/ui/NextUIScreenV2.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// The gift reward screen as authored: counts and fill take 1 s, the next-level and give-up
// buttons come after 2 s, the screen is left 0.5 s after the bonus count; gift step 0.17, coin
// gifts 50 to 150, bonus x5, free play on levels 0 and 1.
namespace {

// The case in which every skin is owned relies on this list being complete: a skin left out could
// still be given, and no coins would come in its place.
const std::vector<std::string> kAllSkins{"classic", "candy", "metal", "glow",  "wood",
                                         "marble",  "felt",  "dawn",  "night", "meadow"};

class RewardNextV2Test : public gametest::RewardSceneFixture {
protected:
    // Does not start a level itself, so a test can call it again after moving on and keep the
    // player's progress. The balance is read first because entering pays the level's coins.
    void Enter() {
        moneyBefore = Money();
        Zolvan::Bootstrap::ChangeGameState(EGamestate::Next_v2);
        ASSERT_EQ(State(), "Next_v2");
    }
    NextUIScreenV2* Next() { return Screen<NextUIScreenV2>(); }
    NextV2ButtonsUI* Buttons() { return Next()->buttonsGroup; }
    NextV2GiftUI* Gift() { return Next()->giftGroup; }
    NextV2OpenedGiftUI* Opened() { return Next()->openedGiftGroup; }
    // The tests ask for this anew at every use and hold no reference from one visit to the next.
    const PlayerRewardingDTO& Data() {
        return *Zolvan::Bootstrap::GetSystem<PlayerRewardingSystemV2>()->Data();
    }

    int moneyBefore = 0;
};

// Five visits reach 85%. The sixth would make 102% and is cut to 100%, which is why the full gift
// can be compared with exactly 1.0f. The run passes level 4, where a player without the Rated()
// record would get the prompt instead of the next level.
TEST_F(RewardNextV2Test, TheGiftFillsBySeventeenPercentAVisitAndIsFullAtTheSixth) {
    StartAt(2, Rated());
    const char* shown[] = {"17%", "34%", "51%", "68%", "85%", "100%"};
    for (int visit = 0; visit < 6; ++visit) {
        // Read before entering, since the visit itself raises the stored value.
        float stored = player().giftPercents;
        Enter();
        EXPECT_FLOAT_EQ(Data().lastGiftValue, stored);
        EXPECT_EQ(Gift()->giftImage->fillAmount, stored) << "the fill starts where it stood";
        Wait(1.1);
        EXPECT_EQ(Gift()->percentText->text, shown[visit]);
        EXPECT_FLOAT_EQ(Gift()->giftImage->fillAmount, Data().giftValue);
        bool full = visit == 5;
        EXPECT_EQ(Data().giftValue == 1.0f, full);
        EXPECT_EQ(Visible(Buttons()->giftHolder), full);
        // The holder shows at 1.1 s while its button is still hidden: the two are switched
        // separately, and the button waits for the 2 s.
        EXPECT_EQ(Visible(Buttons()->nextHolder), !full);
        EXPECT_FALSE(Visible(Buttons()->nextLevelButton));
        Wait(1.0);
        EXPECT_EQ(Visible(Buttons()->lostGiftButton), full);
        if (!full) {
            Press(Buttons()->nextLevelButton);
            ASSERT_EQ(State(), "Game");
        }
    }
    // Five of the six visits were left by the next-level button, so level 2 became 7.
    EXPECT_EQ(player().level, 7);
    EXPECT_EQ(player().giftPercents, 1.0f);
}

TEST_F(RewardNextV2Test, AGiftGivenUpIsOfferedAgainOnTheNextVisit) {
    Zolvan::PlayerData saved = Rated();
    // 0.9 and a step of 0.17 pass 1, so this one visit fills the gift.
    saved.giftPercents = 0.9f;
    StartAt(3, saved);
    Enter();
    EXPECT_EQ(Data().giftValue, 1.0f);
    Wait(2.1);
    Press(Buttons()->lostGiftButton);
    EXPECT_EQ(Gift()->percentText->text, "LOST");
    EXPECT_FALSE(Visible(Buttons()->giftHolder));
    EXPECT_TRUE(Visible(Buttons()->nextHolder));
    // Giving up starts the button's delay afresh, although 2.1 s of the visit have passed.
    EXPECT_FALSE(Visible(Buttons()->nextLevelButton));
    Wait(2.1);
    EXPECT_EQ(Gift()->percentText->text, "LOST");
    // Giving up does not empty the gift: the stored 1.0 is what brings the offer back on the next
    // visit, where no further step is added.
    EXPECT_EQ(player().giftPercents, 1.0f);
    Press(Buttons()->nextLevelButton);
    EXPECT_EQ(player().level, 4);

    Enter();
    EXPECT_EQ(Data().lastGiftValue, 1.0f);
    EXPECT_EQ(Data().giftValue, 1.0f);
    EXPECT_TRUE(Visible(Buttons()->giftHolder));
}

TEST_F(RewardNextV2Test, AnOpenedGiftHoldsCoinsOrANewSkinAndTheNextGiftStartsFromZero) {
    struct Case {
        const char* name;
        int level;
        // In percent: 100 forces coins and 0 forces a skin, which takes chance out of the cases.
        int moneyChance;
        bool ownsEverySkin;
        bool skin;
    } cases[] = {{"coins in free play", 1, 100, false, false},
                 {"skin", 3, 0, false, true},
                 {"skin, but every skin is owned", 3, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zolvan::PlayerData saved = Rated();
        saved.giftPercents = 0.9f;
        if (c.ownsEverySkin) {
            saved.openSkinIds = kAllSkins;
            saved.selectedSkins = {"classic", "wood", "dawn"};
        }
        StartAt(c.level, saved);
        Enter();
        // Set after entering and still decisive, because the gift's content is drawn when it is
        // opened.
        Zolvan::Bootstrap::GetSystem<PlayerRewardingSystemV2>()->moneyChance = c.moneyChance;
        // Copies, as opening the gift changes the live list.
        std::vector<std::string> owned = *player().openSkinIds;
        std::vector<std::string> selected = *player().selectedSkins;
        // Taken after entering, so the level's own coins are already in it and only the gift's can
        // add to it.
        int money = Money();
        Wait(3.0);
        // Two bools that must differ: giving up is offered exactly when the visit is not in free
        // play.
        EXPECT_NE(Visible(Buttons()->lostGiftButton), Data().freeplay);

        Press(Buttons()->getGiftButton);
        // Free play opens it without a video, as it grants its bonus.
        EXPECT_EQ(VideoAskedFor("open_gift"), !Data().freeplay);
        if (!Data().freeplay) {
            WatchVideo();
        }
        EXPECT_TRUE(Data().giftReceived);
        // Emptied on opening, not on leaving, so the same gift cannot be offered again.
        EXPECT_EQ(player().giftPercents, 0.0f);
        EXPECT_FALSE(Visible(Buttons()->giftHolder));
        EXPECT_TRUE(Visible(Buttons()->nextLevelButton)) << "at once";
        EXPECT_EQ(Buttons()
                      ->nextLevelButton->gameObject()
                      ->GetComponent<engine::RectTransform>()
                      ->anchoredPosition,
                  Buttons()->nextLevelPosition);
        EXPECT_FALSE(Visible(Buttons()->getBonusCoinsButton));
        EXPECT_FALSE(Visible(Gift()->giftImage));
        // A new skin is owned but not put on.
        EXPECT_EQ(*player().selectedSkins, selected);
        if (c.skin) {
            ASSERT_NE(Data().skin, nullptr);
            EXPECT_EQ(player().openSkinIds->size(), owned.size() + 1);
            EXPECT_EQ(player().openSkinIds->back(), Data().skin->name());
            // The skin was not owned before. The size check above would not notice a duplicate.
            EXPECT_EQ(std::count(owned.begin(), owned.end(), Data().skin->name()), 0);
            EXPECT_EQ(Money(), money);
            ASSERT_NE(Opened()->Preview(), nullptr);
            EXPECT_EQ(Opened()->Preview()->transform()->parent(), Opened()->previewHolder);
            EXPECT_TRUE(Visible(Opened()->Preview()));
            EXPECT_TRUE(Visible(Opened()->giftUnlockedText));
        } else {
            // Also reached with a coin chance of 0 when no skin is left to give.
            EXPECT_EQ(Data().skin, nullptr);
            EXPECT_GE(Data().giftCoins, 50);
            EXPECT_LT(Data().giftCoins, 151);
            EXPECT_EQ(Money(), money + Data().giftCoins);
            EXPECT_EQ(*player().openSkinIds, owned);
            EXPECT_TRUE(Visible(Opened()->giftMoneyObject));
            // The balance changes on opening; only the text takes the 1 s to count up.
            Wait(1.1);
            EXPECT_EQ(Opened()->giftMoneyText->text, "+" + std::to_string(Data().giftCoins));
        }
        Press(Buttons()->nextLevelButton);
        EXPECT_EQ(player().level, c.level + 1);
        Enter();
        EXPECT_EQ(Data().lastGiftValue, 0.0f);
        EXPECT_FLOAT_EQ(Data().giftValue, 0.17f);
    }
}

TEST_F(RewardNextV2Test, TheBonusMultipliesTheLevelsCoinsForAVideoOrFreeOnTheFirstLevels) {
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        StartAt(level, Rated());
        bool freePlay = level == 0;
        if (freePlay) {
            // A new player's first win, played by taps.
            moneyBefore = Money();
            // Goes through a real win instead of Enter(), so the balance had to be noted by hand
            // just before.
            PlayToTheEnd();
            ASSERT_EQ(State(), "Next_v2");
        } else {
            Enter();
        }
        int coins = Data().coins;
        EXPECT_EQ(Money(), moneyBefore + coins);
        Wait(1.1);
        EXPECT_EQ(Next()->coinsText->text, "+" + std::to_string(coins));
        EXPECT_EQ(Buttons()->bonusButtonComponent->rewardText->text, std::to_string(coins * 5));
        // 4.1 s after entry, well past the 2 s of the next-level button. In free play it stays
        // away, leaving the bonus as the way on.
        Wait(3.0);
        EXPECT_NE(Visible(Buttons()->nextLevelButton), freePlay);

        Press(Buttons()->getBonusCoinsButton);
        EXPECT_EQ(VideoAskedFor("bonus_coins_on_level_complete"), !freePlay);
        if (!freePlay) {
            EXPECT_EQ(Money(), moneyBefore + coins) << "nothing before the video ends";
            Wait(ads->videoLength());
        }
        // The count is over but the 0.5 s before leaving is not, so the screen is still there for
        // the checks.
        Wait(1.1);
        EXPECT_EQ(State(), "Next_v2");
        // Five times in all, not five times more: 30 coins on entry and 120 from the bonus make
        // 150.
        EXPECT_EQ(Money(), moneyBefore + coins * 5);
        EXPECT_EQ(Next()->coinsText->text, "+" + std::to_string(coins * 5));
        // With both holders hidden, no press can interfere with the coming move to the next level.
        EXPECT_FALSE(Visible(Buttons()->nextHolder));
        EXPECT_FALSE(Visible(Buttons()->giftHolder));
        Wait(0.5);
        Frames(2);
        EXPECT_EQ(State(), "Game");
        EXPECT_EQ(player().level, level + 1);
        EXPECT_EQ(Money(), moneyBefore + coins * 5);
    }
}

TEST_F(RewardNextV2Test, AVisitWithNoGiftProgressStillOffersTheNextLevel) {
    StartAt(3, Rated());
    // No video is available, so neither the bonus nor a gift could help the player on.
    ads->SetFill(false);
    // A visit that adds no progress to none: the screen has no gift to show, and the
    // next-level button must still come, or a player with no video to watch is held here.
    Zolvan::Bootstrap::GetSystem<PlayerRewardingSystemV2>()->giftPercents = 0.0f;
    Enter();
    // Exact, as nothing is added to an empty gift. If it were not zero, the case would not be the
    // one meant here.
    ASSERT_EQ(Data().giftValue, 0.0f);
    Wait(2.1);
    EXPECT_TRUE(Visible(Buttons()->nextHolder));
    EXPECT_TRUE(Visible(Buttons()->nextLevelButton));
    Press(Buttons()->nextLevelButton);
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(player().level, 4);
}

}  // namespace
