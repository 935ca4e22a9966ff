#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/PlayerData.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// Leaving the game at any moment of a won level's reward screens, or in the shop: by a clean
// exit, by a page that is hidden and then dropped, or by a kill that saves nothing. Whatever the
// store holds next is never more than finishing the level would give (no coins, gift progress or
// skins without the level after them) and never less than the player already had (a purchase, a
// screen left for the next one).
namespace {

using Zolvan::PlayerData;

// What a player owns and where they stand, as the store keeps it.
struct Progress {
    int32_t level = 0;
    int32_t money = 0;
    float gift = 0.0f;
    std::vector<std::string> skins;
    bool operator==(const Progress&) const = default;
};

Progress Of(const PlayerData& player) {
    return {player.level, player.currency.money, player.giftPercents,
            player.openSkinIds.value_or(std::vector<std::string>{})};
}

void PrintTo(const Progress& p, std::ostream* out) {
    *out << "{level " << p.level << ", money " << p.money << ", gift " << p.gift << ", "
         << p.skins.size() << " skins}";
}

enum class Ending { Exit, PageHidden, Kill };

std::string EndingName(Ending ending) {
    switch (ending) {
        case Ending::Exit:
            return "CleanExit";
        case Ending::PageHidden:
            return "PageHiddenThenDropped";
        case Ending::Kill:
            break;
    }
    return "Killed";
}
void PrintTo(Ending ending, std::ostream* out) {
    *out << EndingName(ending);
}

// What the store must hold once the game is left at the moment.
enum class Kept {
    LevelStart,  // the reward is unfinished: the level is still to win, as it stood
    Taken,       // a screen was left for the next: what it paid and the level after it
    InPlay,      // no reward in play: everything the player has
};

class LeavingTheGameTest;

struct Moment {
    const char* name;
    const char* rewardState;
    int level;
    bool rated;
    float gift;
    void (LeavingTheGameTest::*reach)();
    Kept kept;
};
void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class LeavingTheGameTest : public gametest::RewardSceneFixture,
                           public ::testing::WithParamInterface<std::tuple<Moment, Ending>> {
public:
    // Waits for a button of that name to come up, as a player would, and presses it.
    void PressWhenShown(const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
                if (button->gameObject()->name() == name && Visible(button) &&
                    button->interactable) {
                    Press(button);
                    return;
                }
            }
            Wait(0.1);
        }
        FAIL() << name << " never came up on " << State();
    }
    // Presses the button whose video pays, and watches it.
    void PressForVideo(const std::string& name) {
        PressWhenShown(name);
        WatchVideo();
    }
    void Won() {
        PlayToTheEnd();
        ASSERT_EQ(State(), std::get<0>(GetParam()).rewardState);
    }

    void OnTheScreen() { Won(); }
    void AfterTheNextBonus() {
        Won();
        PressForVideo("getX10Button");
    }
    void AfterTheFreeBonus() {
        Won();
        PressWhenShown("getBonusCoinsButton");
        ASSERT_EQ(State(), "Next_v2") << "still on the screen, which leaves a moment later";
    }
    void AfterTheVideoBonus() {
        Won();
        PressForVideo("getBonusCoinsButton");
    }
    void AfterOpeningTheGift() {
        Won();
        PressForVideo("getGiftButton");
        ASSERT_EQ(player().giftPercents, 0.0f);
    }
    void AfterOpeningTheFreeGift() {
        Won();
        PressWhenShown("getGiftButton");
        ASSERT_EQ(player().giftPercents, 0.0f);
    }
    void AfterOpeningThePresent() { AfterOpeningTheGift(); }
    void OnTheNextScreenAfterThePresent() {
        AfterOpeningThePresent();
        Wait(2.1);  // the present's content is counted up first
        taken = Of(player());
        PressWhenShown("nextButton");
        ASSERT_EQ(State(), "Next");
    }
    void OnTheRatingPrompt() {
        Won();
        Wait(2.0);
        taken = Of(player());
        PressWhenShown("nextLevelButton");
        ASSERT_EQ(State(), "Rate");
    }
    void AfterAPurchaseInTheShop() {
        PressWhenShown("shopButton");
        ASSERT_EQ(State(), "Shop");
        Button("buy:candy")->Click();
        Frames(2);
        ASSERT_LT(Money(), 1250);
    }

    std::optional<Progress> Stored() {
        std::optional<std::string> text = world.prefs().Get("saveKey");
        std::optional<engine::Json> json = text ? engine::Json::Parse(*text) : std::nullopt;
        PlayerData stored;
        if (!json || !Zolvan::FromJson(*json, stored, nullptr)) {
            return std::nullopt;
        }
        return Of(stored);
    }

    std::optional<Progress> taken;
};

}  // namespace

TEST_P(LeavingTheGameTest, KeepsNoMoreThanFinishingTheLevelAndNothingLess) {
    const Moment& moment = std::get<0>(GetParam());
    const Ending ending = std::get<1>(GetParam());
    if (std::string(moment.rewardState) != "Next_v2") {
        UseRewardState(moment.rewardState);
    }
    PlayerData saved;
    saved.isFiveStars = moment.rated;
    saved.giftPercents = moment.gift;
    saved.currency = {1250, 1250};
    StartAt(moment.level, saved);
    // As the level before left it, with the skins the first start-up gave.
    ASSERT_TRUE(Zolvan::Bootstrap::SavePlayerData());
    const Progress atStart = Of(player());

    (this->*moment.reach)();
    if (HasFatalFailure()) {
        return;
    }
    const Progress inPlay = Of(player());
    const std::string state = State();
    switch (ending) {
        case Ending::Exit:
            EXPECT_TRUE(Zolvan::Bootstrap::SavePlayerData());
            break;
        case Ending::PageHidden:
            EXPECT_TRUE(Zolvan::Bootstrap::SavePlayerData());
            EXPECT_EQ(Of(player()), inPlay) << "a hidden page plays on as it was";
            EXPECT_EQ(State(), state);
            Frames(10);
            break;
        case Ending::Kill:
            break;
    }

    std::optional<Progress> stored = Stored();
    ASSERT_TRUE(stored);
    switch (moment.kept) {
        case Kept::LevelStart:
            ASSERT_NE(inPlay, atStart) << "the moment has paid something to leave with";
            EXPECT_EQ(*stored, atStart);
            break;
        case Kept::Taken: {
            ASSERT_TRUE(taken);
            Progress expected = *taken;
            expected.level = atStart.level + 1;
            EXPECT_EQ(*stored, expected);
            break;
        }
        case Kept::InPlay:
            EXPECT_EQ(*stored, inPlay);
            break;
    }
    // Whatever the reward screen: nothing grows without the level after it.
    if (moment.kept != Kept::InPlay && stored->level == atStart.level) {
        EXPECT_LE(stored->money, atStart.money);
        EXPECT_LE(stored->gift, atStart.gift);
        EXPECT_LE(stored->skins.size(), atStart.skins.size());
    }
}

namespace {
using T = LeavingTheGameTest;
const Moment kMoments[] = {
    {"NextBeforeItsBonus", "Next", 3, true, 0.0f, &T::OnTheScreen, Kept::LevelStart},
    {"NextAfterItsBonus", "Next", 3, true, 0.0f, &T::AfterTheNextBonus, Kept::LevelStart},
    {"NextV2BeforeItsBonus", "Next_v2", 1, true, 0.0f, &T::OnTheScreen, Kept::LevelStart},
    {"NextV2AfterItsFreeBonus", "Next_v2", 1, true, 0.0f, &T::AfterTheFreeBonus, Kept::LevelStart},
    {"NextV2AfterItsVideoBonus", "Next_v2", 3, true, 0.0f, &T::AfterTheVideoBonus,
     Kept::LevelStart},
    {"AFullGift", "Next_v2", 3, true, 0.9f, &T::OnTheScreen, Kept::LevelStart},
    {"AnOpenedGift", "Next_v2", 3, true, 0.9f, &T::AfterOpeningTheGift, Kept::LevelStart},
    {"AGiftOpenedFreeInFreePlay", "Next_v2", 1, true, 0.9f, &T::AfterOpeningTheFreeGift,
     Kept::LevelStart},
    {"AFullPresentBox", "PresentBox", 3, true, 0.95f, &T::OnTheScreen, Kept::LevelStart},
    {"AnOpenedPresentBox", "PresentBox", 3, true, 0.95f, &T::AfterOpeningThePresent,
     Kept::LevelStart},
    {"NextAfterThePresentBox", "PresentBox", 3, true, 0.95f, &T::OnTheNextScreenAfterThePresent,
     Kept::Taken},
    {"TheRatingPrompt", "Next_v2", 4, false, 0.0f, &T::OnTheRatingPrompt, Kept::Taken},
    {"TheShopAfterAPurchase", "Next_v2", 3, true, 0.0f, &T::AfterAPurchaseInTheShop, Kept::InPlay},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Moments, LeavingTheGameTest,
                         ::testing::Combine(::testing::ValuesIn(kMoments),
                                            ::testing::Values(Ending::Exit, Ending::PageHidden,
                                                              Ending::Kill)),
                         [](const ::testing::TestParamInfo<std::tuple<Moment, Ending>>& c) {
                             return std::string(std::get<0>(c.param).name) + "_" +
                                    EndingName(std::get<1>(c.param));
                         });
