#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/RewardSceneFixture.hpp"

// Every reward screen can be left for the next level, in free play and after it, whatever the
// gift holds and whether a video can be had or not: a player is never held on a screen.
namespace {

struct Screen {
    const char* state;
};
struct Gift {
    const char* name;
    float stored;  // the progress the record brings to the visit
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.state;
}
void PrintTo(const Gift& gift, std::ostream* out) {
    *out << gift.name;
}

using Case = std::tuple<Screen, bool /*freePlay*/, Gift, bool /*videosFilled*/>;

std::string Name(const Case& c) {
    const auto& [screen, freePlay, gift, filled] = c;
    return std::string(screen.state) + (freePlay ? "_FreePlay_" : "_Normal_") + gift.name +
           "Gift_" + (filled ? "VideosFilled" : "NoVideos");
}

class RewardWayOnTest : public gametest::RewardSceneFixture,
                        public ::testing::WithParamInterface<Case> {
protected:
    // The names of the buttons a player can press now.
    std::set<std::string> Pressable() {
        std::set<std::string> names;
        for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
            if (Visible(button) && button->interactable) {
                names.insert(button->gameObject()->name());
            }
        }
        return names;
    }
};

TEST_P(RewardWayOnTest, EveryRewardScreenLeadsToTheNextLevel) {
    const auto& [screen, freePlay, gift, filled] = GetParam();
    if (std::string(screen.state) != "Next_v2") {
        UseRewardState(screen.state);
    }
    ads->SetFill(filled);
    Zolvan::PlayerData saved = Rated();
    saved.giftPercents = gift.stored;
    const int level = freePlay ? 1 : 3;
    StartAt(level, saved);
    PlayToTheEnd();
    ASSERT_EQ(State(), screen.state);

    // The player tries what is offered, a video's button first; a button that does nothing (a
    // video that cannot be had) is not tried again.
    const char* offers[] = {"getGiftButton",   "getBonusCoinsButton", "getX10Button",
                            "nextLevelButton", "lostGiftButton",      "skipGiftButton",
                            "nextButton",      "skipButton"};
    std::set<std::string> tried;
    for (int step = 0; step < 10 && State() != "Game"; ++step) {
        Wait(3.1);
        if (State() == "Game") {
            break;  // a screen that pays leaves by itself a moment later
        }
        const std::set<std::string> before = Pressable();
        const std::string from = State();
        std::string pressed;
        for (const char* name : offers) {
            if (before.count(name) && !tried.count(name)) {
                pressed = name;
                break;
            }
        }
        ASSERT_FALSE(pressed.empty()) << "held on " << from << " with nothing left to try";
        for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
            if (button->gameObject()->name() == pressed && Visible(button)) {
                Press(button);
                break;
            }
        }
        if (ads->videoPlaying()) {
            WatchVideo();
        }
        Wait(0.5);
        if (State() == from && Pressable() == before) {
            tried.insert(pressed);
        }
    }
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(player().level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RewardWayOnTest,
    ::testing::Combine(::testing::Values(Screen{"Next"}, Screen{"Next_v2"}, Screen{"PresentBox"}),
                       ::testing::Bool(),
                       ::testing::Values(Gift{"Empty", 0.0f}, Gift{"Partial", 0.5f},
                                         Gift{"Full", 0.9f}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<Case>& c) { return Name(c.param); });

}  // namespace
