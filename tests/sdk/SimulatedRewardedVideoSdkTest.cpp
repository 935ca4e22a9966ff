/*
 * Checks the simulated rewarded video SDK from loading through showing to closing, on world time
 * that the tests advance frame by frame. Listeners turn each SDK event into a line of text with
 * its time, so one comparison covers the order, the arguments and the timing. Results arrive on
 * later frames and never from inside the call, so a test calls, runs some frames and then
 * compares. Most of the expected times follow from a 0.5 s load, a 5 s video and a 0.1 s frame.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"

namespace {

using sdk::SimulatedRewardedVideoSdk;

constexpr float kStep = 0.1f;
const std::string kUnit = "rewarded-unit";

// Writes every SDK event as "what args @time" so a test reads the whole sequence at once.
class RewardedVideoTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the listeners can use the event list and the world from
    // the start.
    RewardedVideoTest() { Listen(sdk); }

    void Listen(SimulatedRewardedVideoSdk& target) {
        target.sdkInitialized.AddListener([this] { Record("initialized"); });
        target.rewardedAdLoaded.AddListener(
            [this](const std::string& unit) { Record("loaded " + unit); });
        target.rewardedAdLoadFailed.AddListener([this](const std::string& unit, int error) {
            Record("load-failed " + unit + " " + std::to_string(error));
        });
        target.rewardedAdFailedToDisplay.AddListener([this](const std::string& unit, int error) {
            Record("display-failed " + unit + " " + std::to_string(error));
        });
        target.rewardedAdClosed.AddListener(
            [this](const std::string& unit) { Record("closed " + unit); });
        target.rewardedAdReceivedReward.AddListener(
            [this](const std::string& unit, const sdk::AdReward& reward) {
                Record("reward " + unit + " " + reward.label + " " + std::to_string(reward.amount));
            });
    }

    void Record(const std::string& what) {
        char at[32];
        // One decimal matches the frame length and hides the rounding error that builds up in the
        // summed time.
        std::snprintf(at, sizeof at, " @%.1f", world.time().time);
        events.push_back(what + at);
    }

    void Run(double seconds) {
        // Rounds because kStep is a float slightly above 0.1: 0.5 / kStep is just under 5, and
        // cutting it off would run 4 frames instead of 5.
        for (long i = std::lround(seconds / kStep); i > 0; --i) {
            world.Tick(kStep);
        }
    }

    // Initialised with a video loaded, and the events of getting there forgotten.
    void LoadOne() {
        sdk.Initialize();
        sdk.LoadRewardedAd(kUnit);
        Run(sdk.loadLatency());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(sdk.IsRewardedAdReady(kUnit));
        // The clock is not reset, so a test that starts here counts its times from 0.5 s.
        events.clear();
    }

    // Declared before the SDK, like the event list, so both outlive it and its listeners.
    engine::World world;
    std::vector<std::string> events;
    SimulatedRewardedVideoSdk sdk;
};

TEST_F(RewardedVideoTest, WatchedVideoPaysTheRewardThenClosesAndIsUsedUp) {
    sdk.SetSdkKey("sdk-key");
    sdk.Initialize();
    sdk.LoadRewardedAd(kUnit);
    EXPECT_TRUE(events.empty()) << "events must come from the scheduler, not from the call";
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    Run(0.4);
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized @0.1", "loaded rewarded-unit @0.5"}));
    ASSERT_TRUE(sdk.IsRewardedAdReady(kUnit));

    sdk.ShowRewardedAd(kUnit);
    EXPECT_TRUE(sdk.videoPlaying());
    // Showing uses up the video at once, not when it ends.
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_NEAR(sdk.videoSecondsRemaining(), 5.0, 1e-3);
    Run(2.0);
    EXPECT_NEAR(sdk.videoSecondsRemaining(), 3.0, 1e-3);
    // Brings the video to 4.9 s, one frame short of its end, so the next frame must be the one
    // that finishes it.
    Run(2.9);
    EXPECT_TRUE(sdk.videoPlaying());
    Run(0.1);
    EXPECT_FALSE(sdk.videoPlaying());
    EXPECT_EQ(sdk.videoSecondsRemaining(), 0.0);
    // Both events fall on the same frame, 0.5 + 5.0 = 5.5 s, with the reward before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"initialized @0.1", "loaded rewarded-unit @0.5",
                                                "reward rewarded-unit reward 1 @5.5",
                                                "closed rewarded-unit @5.5"}));
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_EQ(sdk.sdkKey(), "sdk-key");
}

struct LoadFailure {
    const char* name;
    // When false, the load is requested from an SDK that was never started.
    bool initialize;
    bool fill;
    // The one line expected in the record; any further event fails the comparison.
    const char* event;
};

void PrintTo(const LoadFailure& value, std::ostream* out) {
    *out << value.name;
}

class RewardedVideoLoadFailureTest : public RewardedVideoTest,
                                     public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(RewardedVideoLoadFailureTest, ReportsTheErrorCodeAndLeavesNothingReady) {
    const LoadFailure& failure = GetParam();
    sdk.SetFill(failure.fill);
    if (failure.initialize) {
        sdk.Initialize();
        Run(0.1);
        events.clear();
    }
    sdk.LoadRewardedAd(kUnit);
    // Twice the load time, so a second, late event would show up. The load starts at 0.1 s after
    // initialising and at 0 s without it, which gives 0.6 and 0.5.
    Run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{failure.event}));
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RewardedVideoLoadFailureTest,
    ::testing::Values(LoadFailure{"NoFill", true, false, "load-failed rewarded-unit 204 @0.6"},
                      LoadFailure{"NotInitialized", false, true,
                                  "load-failed rewarded-unit -1 @0.5"}),
    [](const ::testing::TestParamInfo<LoadFailure>& param) { return param.param.name; });

TEST_F(RewardedVideoTest, ShowWithoutAReadyVideoFailsToDisplayOnTheNextFrame) {
    sdk.Initialize();
    Run(0.1);
    events.clear();
    sdk.ShowRewardedAd(kUnit);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk.videoPlaying());
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"display-failed rewarded-unit -2 @0.2"}));
}

TEST_F(RewardedVideoTest, ShowWhilePlayingFailsAndLeavesTheVideoRunning) {
    LoadOne();
    sdk.ShowRewardedAd(kUnit);
    // Loading the next video is allowed during playback; it is ready at 0.5 + 0.5 = 1.0 s, while
    // the first runs until 5.5 s.
    sdk.LoadRewardedAd(kUnit);
    Run(sdk.loadLatency());
    ASSERT_TRUE(sdk.IsRewardedAdReady(kUnit));
    sdk.ShowRewardedAd(kUnit);
    Run(0.1);
    EXPECT_TRUE(sdk.videoPlaying());
    EXPECT_TRUE(sdk.IsRewardedAdReady(kUnit)) << "a failed show must not use up the next video";
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rewarded-unit @1.0",
                                                "display-failed rewarded-unit -3 @1.1"}));
}

TEST_F(RewardedVideoTest, ClosedEarlyGivesOnlyTheClosedEventAndItsTimerStaysDead) {
    LoadOne();
    sdk.ShowRewardedAd(kUnit);
    Run(1.0);
    // Playback stops at once at 1.5 s, but the closed event waits for the next frame at 1.6 s.
    sdk.CloseVideo();
    EXPECT_FALSE(sdk.videoPlaying());
    EXPECT_TRUE(events.empty());
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed rewarded-unit @1.6"}));

    // A second video started before the first one's end time must run its own full length.
    sdk.LoadRewardedAd(kUnit);
    Run(sdk.loadLatency());
    sdk.ShowRewardedAd(kUnit);
    events.clear();
    // The second video starts at 1.6 + 0.5 = 2.1 s and is due to end at 7.1 s. This run goes to
    // 7.0 s and so passes 5.5 s, where a leftover timer of the first video would have ended it
    // early.
    Run(4.9);
    EXPECT_TRUE(sdk.videoPlaying());
    EXPECT_TRUE(events.empty());
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward rewarded-unit reward 1 @7.1",
                                                "closed rewarded-unit @7.1"}));
}

TEST_F(RewardedVideoTest, ViewerWhoDoesNotWatchClosesHalfWayWithoutReward) {
    LoadOne();
    sdk.SetRewardOnFinish(false);
    sdk.SetVideoLength(2.0);
    sdk.ShowRewardedAd(kUnit);
    // Half of 2 s after the start at 0.5 s gives the close at 1.5 s. Running on to 3.5 s passes
    // the full length as well, so a late reward would be caught.
    Run(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"closed rewarded-unit @1.5"}));
}

TEST_F(RewardedVideoTest, NewerLoadReplacesOneInFlight) {
    sdk.Initialize();
    sdk.SetFill(false);
    sdk.LoadRewardedAd(kUnit);
    Run(0.2);
    sdk.SetFill(true);
    // Replaces the request that would have failed at 0.5 s; the new one starts at 0.2 s and
    // reports at 0.7 s. Both still count as requests.
    sdk.LoadRewardedAd(kUnit);
    Run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized @0.1", "loaded rewarded-unit @0.7"}));
    EXPECT_EQ(sdk.loadRequestCount(), 2);
}

TEST_F(RewardedVideoTest, LoadOfAReadyVideoConfirmsItUnlessTheVideoIsShownMeanwhile) {
    LoadOne();
    // With no fill a fresh request would fail, so the loaded event shows that the ready video was
    // confirmed and not fetched again.
    sdk.SetFill(false);
    sdk.LoadRewardedAd(kUnit);
    EXPECT_TRUE(sdk.IsRewardedAdReady(kUnit));
    Run(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rewarded-unit @1.0"}));
    EXPECT_TRUE(sdk.IsRewardedAdReady(kUnit));

    events.clear();
    sdk.LoadRewardedAd(kUnit);
    // Uses up the video while its confirmation is still due at 1.5 s. The run goes on to 2.0 s,
    // and only the close at 1.1 s may appear.
    sdk.ShowRewardedAd(kUnit);
    sdk.CloseVideo();
    Run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"closed rewarded-unit @1.1"}));
}

TEST_F(RewardedVideoTest, DestroyedSdkIsNeverCalledBack) {
    auto doomed = std::make_unique<SimulatedRewardedVideoSdk>();
    Listen(*doomed);
    doomed->Initialize();
    doomed->LoadRewardedAd(kUnit);
    // Destroyed with its initialisation and load still pending. The fixture's own SDK is never
    // started here, so an event in the list could only come from the destroyed one.
    doomed.reset();
    Run(1.0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
