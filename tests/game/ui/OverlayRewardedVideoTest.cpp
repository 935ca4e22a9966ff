/*
 * Plays simulated rewarded videos and checks the overlay that covers the game meanwhile. The
 * fixture builds a canvas with the overlay and a HUD button, installs the simulated ad network and
 * loads one video; a test then shows it and advances the World tick by tick, so no real time
 * passes. The overlay is judged from outside, through the buttons, texts and hits the UI event
 * system reports. The network's callbacks are collected in one list, which also keeps their order.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/ui/RewardedVideoOverlay.hpp"
#include "sdk/ads/RewardedVideo.hpp"

namespace {

using engine::GameObject;
using engine::UIEventSystem;

constexpr float kStep = 0.1f;
const std::string kUnit = "rewarded-unit";

// The game's canvas with a HUD button built before the overlay and a screen opened after it,
// and the simulated ad network holding one loaded video.
class RewardedVideoOverlayTest : public ::testing::Test {
protected:
    RewardedVideoOverlayTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::UIEventSystem>();
        overlayObject = BuildRewardedVideoOverlay(canvas->transform());
        // A screen added to the canvas after the overlay would be drawn over it.
        hudButton = GameObject::Create("undoButton", canvas->transform());
        hudButton->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 400.0f};
        hudButton->AddComponent<engine::Image>();
        hudButton->AddComponent<engine::Button>();

        ads->SetVideoLength(3.0);
        // Both listeners write to the same list, so a test can tell that the reward came before
        // the close and that neither came twice.
        ads->rewardedAdReceivedReward.AddListener(
            [this](const std::string&, const sdk::AdReward&) { events.push_back("reward"); });
        ads->rewardedAdClosed.AddListener(
            [this](const std::string&) { events.push_back("closed"); });
        ads->Initialize();
        ads->LoadRewardedAd(kUnit);
        // A simulated second lets the load finish before a test asks for the video.
        Run(1.0);
    }

    void Run(double seconds) {
        // Rounding matters: 0.1f is slightly more than 0.1, so 1.0 / kStep comes out just under 10
        // and truncation would run 9 ticks.
        for (auto i = std::lround(seconds / kStep); i > 0; --i) {
            world.Tick(kStep);
        }
    }

    // Looks for a close button that is visible, so it does not depend on how the overlay hides
    // itself.
    bool Shown() const { return UIEventSystem::FindVisibleButton("videoCloseButton") != nullptr; }

    // Gives an empty string when no countdown is visible.
    std::string Countdown() const {
        for (engine::Text* text : UIEventSystem::VisibleTexts()) {
            if (text->gameObject()->name() == "countdown") {
                return text->text;
            }
        }
        return "";
    }

    engine::World world;
    std::shared_ptr<sdk::SimulatedRewardedVideoSdk> ads =
        std::make_shared<sdk::SimulatedRewardedVideoSdk>();
    // Declared after ads because its initialiser reads it; it is also destroyed first, while the
    // network is still held.
    sdk::RewardedVideo::Scope scope{ads};
    GameObject* overlayObject = nullptr;
    GameObject* hudButton = nullptr;
    std::vector<std::string> events;
};

TEST_F(RewardedVideoOverlayTest, ShowsWhileAVideoPlaysCountingDownThenHides) {
    EXPECT_FALSE(Shown());
    ads->ShowRewardedAd(kUnit);
    // The overlay is checked after a tick. The video lasts 3 seconds, so 0.1 in there are 2.9 left
    // and the text says 3: seconds are rounded up. The later checks fall at 1.1, 2.1 and 3.1,
    // giving 2, 1 and a finished video.
    world.Tick(kStep);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Countdown(), "Reward in 3");
    Run(1.0);
    EXPECT_EQ(Countdown(), "Reward in 2");
    Run(1.0);
    EXPECT_EQ(Countdown(), "Reward in 1");
    Run(1.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(RewardedVideoOverlayTest, TheCloseButtonEndsTheVideoWithoutAReward) {
    ads->ShowRewardedAd(kUnit);
    world.Tick(kStep);
    engine::Button* close = UIEventSystem::FindVisibleButton("videoCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(ads->videoPlaying());
    // The click ends the video at once; the overlay's disappearance is checked a tick later.
    world.Tick(kStep);
    EXPECT_FALSE(Shown());
    // Runs past the full 3 seconds, so a reward still arriving at the video's normal end would be
    // caught.
    Run(4.0);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(RewardedVideoOverlayTest, WhileShownItTakesEveryTapEvenOverLaterScreens) {
    glm::vec2 centre = engine::Canvas::ScreenRect(hudButton->transform()).centre();
    // Shows that the button does take this tap without a video, so the null result further down is
    // the overlay's doing.
    EXPECT_EQ(UIEventSystem::ButtonAt(centre), hudButton->GetComponent<engine::Button>());

    ads->ShowRewardedAd(kUnit);
    world.Tick(kStep);
    // Raycast() tells which object is hit and ButtonAt() which button would react. Both are
    // needed: the tap must land on the overlay and must not press anything.
    GameObject* hit = UIEventSystem::Raycast(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(overlayObject->transform()));
    EXPECT_EQ(UIEventSystem::ButtonAt(centre), nullptr);
    // Any point of the screen, not just the middle.
    EXPECT_NE(UIEventSystem::Raycast({5.0f, 1900.0f}), nullptr);
}

}  // namespace
