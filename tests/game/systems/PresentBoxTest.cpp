/*
 * Drives the present box screen through its fill, the opening or skipping of a full present, and
 * the way on through the level reward screen to the next level. The fill is kept in the player
 * data, so visits build on one another and their order matters. Buttons and counters appear over
 * time, so the tests wait before they look or press. The system's coin chance is pinned before a
 * present is opened, which makes the random content predictable.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "game/systems/BoxGiftingSystem.hpp"
#include "game/systems/PlayerRewardingSystem.hpp"
#include "game/ui/NextUIScreen.hpp"
#include "game/ui/PresentBoxUIScreen.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// The present box as authored: a step of 0.18 to 0.19 per level, fill and count 1 s, the skip
// button 2 s after the open button, coin presents 100 to 200; then the level reward screen.
namespace {

// Has to cover all skins a present can hold: the case that owns everything relies on none being
// left to find.
const std::vector<std::string> kAllSkins{"classic", "candy", "metal", "glow",  "wood",
                                         "marble",  "felt",  "dawn",  "night", "meadow"};

class PresentBoxTest : public gametest::RewardSceneFixture {
protected:
    void SetUp() override {
        RewardSceneFixture::SetUp();
        // Picks the state that follows a win, so it has to be set before a level is played to its
        // end.
        UseRewardState("PresentBox");
    }
    // Jumps straight into the state without playing the level, which is enough for visits after
    // the first.
    void Enter() {
        Zolvan::Bootstrap::ChangeGameState(EGamestate::PresentBox);
        ASSERT_EQ(State(), "PresentBox");
    }
    PresentBoxUIScreen* Box() { return Screen<PresentBoxUIScreen>(); }
    BoxGiftingSystem* System() { return Zolvan::Bootstrap::GetSystem<BoxGiftingSystem>(); }
    // From the present box through the level reward screen to the next level.
    void LeaveThroughNext(engine::Button* button) {
        Press(button);
        ASSERT_EQ(State(), "Next");
        Wait(3.1);
        Press(Screen<NextUIScreen>()->SkipButton());
        ASSERT_EQ(State(), "Game");
    }
    // A found skin may be a ball, a plane or a background, so any of the three name prefixes
    // counts. Returns null when no preview hangs under the screen, as with a coin present.
    engine::GameObject* PreviewOnScreen() {
        for (engine::Transform* child : Box()->ScreenParent()->children()) {
            if (child->gameObject()->name().starts_with("BallPreview") ||
                child->gameObject()->name().starts_with("PlanePreview") ||
                child->gameObject()->name().starts_with("BackgroundPreview")) {
                return child->gameObject();
            }
        }
        return nullptr;
    }
};

TEST_F(PresentBoxTest, TheSixthLevelFillsThePresentAndTheSeventhStartsAgainFromZero) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "opened" : "skipped");
        StartAt(2, Rated());
        for (int visit = 0; visit < 7; ++visit) {
            SCOPED_TRACE(visit);
            // Read before entering, because entering adds the step and clears a full present.
            float stored = player().giftPercents;
            int level = player().level;
            if (visit == 0) {
                PlayToTheEnd();
                ASSERT_EQ(State(), "PresentBox");
            } else {
                Enter();
            }
            // Five steps of 0.18 to 0.19 store 0.90 to 0.95, and the sixth passes 1, so the visit
            // with index 5 is the full one.
            bool full = visit == 5;
            if (full) {
                EXPECT_GE(stored, 0.90f);
                EXPECT_LE(stored, 0.95f);
            }
            if (visit == 6) {
                EXPECT_EQ(stored, 0.0f);
            }
            // The stored value drops to zero on entry, before any button is pressed, so skipping
            // the present also starts the next one from zero.
            EXPECT_EQ(player().giftPercents == 0.0f, full) << "a full present is cleared at once";
            EXPECT_EQ(Box()->levelCompletedText->text,
                      full ? "" : "Level " + std::to_string(level + 1) + "\ncompleted!");
            // Just past the one second fill and count; the skip button is not due yet.
            Wait(1.1);
            EXPECT_EQ(Visible(Box()->giftRewardText), full);
            EXPECT_EQ(Visible(Box()->GetGiftButton()), full);
            EXPECT_EQ(Visible(Box()->nextButton), !full);
            EXPECT_FALSE(Visible(Box()->skipGiftButton));
            if (!full) {
                LeaveThroughNext(Box()->nextButton);
                continue;
            }
            EXPECT_EQ(Box()->percentText->text, "100%");
            EXPECT_EQ(Box()->giftRewardText->text, "Get a unique SKIN\nor 100 - 200 coins");
            // Brings the total to 3.1 s, past the further two seconds the skip button takes.
            Wait(2.0);
            EXPECT_TRUE(Visible(Box()->skipGiftButton));
            if (!open) {
                LeaveThroughNext(Box()->skipGiftButton);
                continue;
            }
            // Forces coins, so the amount can be checked without a skin turning up instead.
            System()->moneyChance = 100;
            int money = Money();
            Press(Box()->GetGiftButton());
            EXPECT_TRUE(VideoAskedFor("open_gift"));
            WatchVideo();
            EXPECT_FALSE(Visible(Box()->giftButtonsHolder));
            EXPECT_FALSE(Visible(Box()->presentImage));
            EXPECT_TRUE(Visible(Box()->giftMoneyObject));
            int coins = Money() - money;
            EXPECT_GE(coins, 100);
            // The upper bound is exclusive, so 200 coins still pass.
            EXPECT_LT(coins, 201);
            // The coins are credited straight after the video, but the text counts up to them and
            // is compared only once it is done.
            Wait(2.1);
            EXPECT_EQ(Box()->giftMoneyText->text, "+" + std::to_string(coins));
            LeaveThroughNext(Box()->nextButton);
        }
        // Starting from level 2, seven visits that move up one level apiece end at 9, whether the
        // present was opened or skipped.
        EXPECT_EQ(player().level, 9);
    }
}

TEST_F(PresentBoxTest, AnOpenedPresentHoldsASkinNotOwnedYetOrCoinsWhenEverySkinIsOwned) {
    for (bool ownsEverySkin : {false, true}) {
        SCOPED_TRACE(ownsEverySkin ? "every skin owned" : "skins to find");
        Zolvan::PlayerData saved = Rated();
        // Even the smallest step, 0.18, takes 0.85 to 1.03, so a single entry fills the present.
        saved.giftPercents = 0.85f;
        if (ownsEverySkin) {
            saved.openSkinIds = kAllSkins;
            saved.selectedSkins = {"classic", "wood", "dawn"};
        }
        StartAt(3, saved);
        Enter();
        // With no chance of coins, they can only come from having no skin left to give.
        System()->moneyChance = 0;
        // Copies, since opening the present adds to the player's own list and the old state is
        // needed for comparison.
        std::vector<std::string> owned = *player().openSkinIds;
        std::vector<std::string> selected = *player().selectedSkins;
        int money = Money();
        Wait(1.1);
        Press(Box()->GetGiftButton());
        WatchVideo();
        EXPECT_FALSE(Visible(Box()->giftButtonsHolder));
        // A new skin is unlocked but not put on.
        EXPECT_EQ(*player().selectedSkins, selected);
        if (ownsEverySkin) {
            EXPECT_EQ(*player().openSkinIds, owned);
            EXPECT_GE(Money() - money, 100);
            EXPECT_LT(Money() - money, 201);
            EXPECT_TRUE(Visible(Box()->giftMoneyObject));
            EXPECT_EQ(PreviewOnScreen(), nullptr);
        } else {
            ASSERT_EQ(player().openSkinIds->size(), owned.size() + 1);
            // New ids go to the end of the list, so the last one is the find; it must not occur
            // among those owned before.
            const std::string& found = player().openSkinIds->back();
            EXPECT_EQ(std::count(owned.begin(), owned.end(), found), 0);
            EXPECT_EQ(Money(), money);
            EXPECT_TRUE(Visible(Box()->giftUnlockedText));
            EXPECT_TRUE(Visible(Box()->nextButton)) << "at once";
            ASSERT_NE(PreviewOnScreen(), nullptr);
            EXPECT_TRUE(Visible(PreviewOnScreen()));
        }
        // The level reward screen grants the level's coins on top.
        int beforeNext = Money();
        // Long enough for a coin present to finish counting; a skin present could be left right
        // away.
        Wait(2.1);
        Press(Box()->nextButton);
        ASSERT_EQ(State(), "Next");
        // The reward is credited on entering the screen, before any of its buttons is pressed, so
        // the present's coins are kept out by measuring from beforeNext.
        EXPECT_EQ(Money(),
                  beforeNext + Zolvan::Bootstrap::GetSystem<PlayerRewardingSystem>()->Money());
    }
}

}  // namespace
