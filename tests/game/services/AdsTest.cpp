/*
 * Checks how the rewarded-video service loads, retries, shows and reports, using a simulated SDK
 * and a sink that records analytics events. The tests tick the world in small steps and note the
 * game time of each load request, so the waits are measured from outside the service. A test sets
 * the fill, calls Init, lets game time pass and then compares request times, request counts and
 * events. Events are buffered, so a test flushes before it reads them from the sink. The last test
 * repeats the start-up inside a level scene that is restarted twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "game/services/AdsSingleton.hpp"
#include "tests/game/LevelSceneFixture.hpp"

using ::testing::ElementsAre;

namespace {

constexpr double kLatency = 0.5;  // the simulated network's answer to every load
// Request times are noted after a tick, so they can be a frame or so late; the checks allow 3 *
// kFrame, which is 0.05 s.
constexpr float kFrame = 1.0f / 60.0f;

// The service on its own, with the simulated SDK and a recording analytics sink.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads->SetLoadLatency(kLatency);
        ads->SetFill(false);
        world.application().SetReachability([this] { return online; });
        service = engine::GameObject::Create("AdsSingleton")->AddComponent<AdsSingleton>();
        service->rewardedKey = "unit";
    }

    // Runs frames for `seconds`, noting the game time of every load request.
    void Run(double seconds) {
        double end = world.time().time + seconds;
        while (world.time().time < end) {
            world.Tick(kFrame);
            Note();
        }
    }
    // Runs until the SDK has had `count` load requests.
    void RunUntilRequests(size_t count) {
        // The 1000 s limit ends the loop if the service stops asking. The longest run here, eight
        // requests, needs about 193.5 s: 190 s of waits plus seven failed loads of 0.5 s.
        while (requests.size() < count && world.time().time < 1000.0) {
            world.Tick(kFrame);
            Note();
        }
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(requests.size(), count);
    }
    void Note() {
        // The SDK gives a running count, so the list is filled up to it; two requests within one
        // tick get the same time.
        while (requests.size() < static_cast<size_t>(ads->loadRequestCount())) {
            requests.push_back(world.time().time);
        }
    }
    void Init() {
        service->Init();
        // Init may ask for a load before any tick, so it is noted here to give request 0 the time
        // of the start itself.
        Note();
    }
    // Time between request i - 1 and request i, less the time the failed load took.
    double Wait(size_t i) { return requests.at(i) - requests.at(i - 1) - kLatency; }

    std::vector<std::string> Flushed() {
        sdk::Analytics::Instance().Flush();
        return sink->names();
    }

    engine::World world;
    engine::ScopedLogRecorder log;
    std::shared_ptr<sdk::RecordingAnalyticsSink> sink =
        std::make_shared<sdk::RecordingAnalyticsSink>();
    // Members are built in the order they are declared: the sink must stand before this scope, and
    // the SDK before its own scope below.
    sdk::Analytics::Scope analyticsScope{std::make_shared<sdk::BufferedAnalytics>(sink)};
    std::shared_ptr<sdk::SimulatedRewardedVideoSdk> ads =
        std::make_shared<sdk::SimulatedRewardedVideoSdk>();
    sdk::RewardedVideo::Scope adsScope{ads};
    bool online = true;
    AdsSingleton* service = nullptr;
    std::vector<double> requests;
};

TEST_F(AdsTest, FailedLoadsAreRetriedAfterDoublingWaitsAndASuccessStartsOver) {
    Init();
    RunUntilRequests(4);
    // Request 0 goes out at 0 s and fails at 0.5 s, so request 1 is due at 2.5 s: 2.5 - 0 - 0.5 =
    // 2.
    EXPECT_NEAR(Wait(1), 2.0, 3 * kFrame);
    EXPECT_NEAR(Wait(2), 4.0, 3 * kFrame);
    EXPECT_NEAR(Wait(3), 8.0, 3 * kFrame);

    ads->SetFill(true);  // the fourth load succeeds
    // The fourth request has only just gone out and its answer takes 0.5 s, so the fill set above
    // still decides it, and one second covers the answer.
    Run(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("unit"));
    EXPECT_EQ(service->RewardedRetry(), 0);

    // Watching the video asks for the next one, which fails: the wait is back at 2 s.
    ads->SetFill(false);
    service->ShowRewarded([] {}, "bonus_flask");
    // Request 4 is the load that follows the video and request 5 is its first retry, so Wait(5)
    // measures the first wait of a new series.
    RunUntilRequests(6);
    EXPECT_NEAR(Wait(5), 2.0, 3 * kFrame);
}

TEST_F(AdsTest, FromTheSixthFailureOnTheWaitStaysAtSixtyFourSeconds) {
    Init();
    RunUntilRequests(8);
    std::vector<double> waits;
    for (size_t i = 1; i < requests.size(); ++i) {
        // Rounding to whole seconds removes the frame or two of delay, so the list can be compared
        // exactly.
        waits.push_back(std::round(Wait(i)));
    }
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64));
}

TEST_F(AdsTest, ALoadThatSucceedsWhileARetryWaitsCancelsTheRetry) {
    bool rewarded = false;
    Init();
    Run(1.0);  // the first load has failed; its retry waits until 2.5 s
    ads->SetFill(true);
    service->ShowRewarded([&] { rewarded = true; }, "bonus_flask");  // nothing ready: a load
    // The second load goes out at 1 s and succeeds at 1.5 s, before the retry due at 2.5 s.
    // Running on to 21 s would show a third request if that retry were still alive.
    Run(20.0);
    EXPECT_EQ(ads->loadRequestCount(), 2);
    EXPECT_TRUE(ads->IsRewardedAdReady("unit"));
    // A video that arrives after the player asked is not played by itself, so there is no reward
    // and no start event.
    EXPECT_FALSE(rewarded);
    EXPECT_THAT(Flushed(), ElementsAre("video_ads_available"));
    EXPECT_EQ(std::get<std::string>(*sink->events[0].Param("result")), "not_available");
}

TEST_F(AdsTest, AWatchedVideoIsReportedStepByStepBeforeTheReward) {
    ads->SetFill(true);
    Init();
    Run(1.0);
    std::vector<std::string> reportedBeforeFlush;
    std::vector<std::string> atReward;
    service->ShowRewarded(
        [&] {
            // This must be read before Flushed(), which empties the buffer into the sink and would
            // hide an earlier flush by the service.
            reportedBeforeFlush = sink->names();
            atReward = Flushed();
        },
        "x5_gold");
    Run(6.0);
    EXPECT_TRUE(reportedBeforeFlush.empty()) << "ad events are reported, not flushed";
    EXPECT_THAT(atReward,
                ElementsAre("video_ads_available", "video_ads_started", "video_ads_watch"));
    // One result per event, in the order of the names above.
    const char* results[] = {"success", "start", "watched"};
    ASSERT_EQ(sink->events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const sdk::AnalyticsParams& params = sink->events[i].params;
        ASSERT_EQ(params.size(), 4u);
        // Parameters are compared by position, so their order is part of what is checked.
        EXPECT_EQ(params[0], (std::pair<std::string, sdk::AnalyticsValue>{
                                 "ad_type", std::string("rewarded")}));
        EXPECT_EQ(params[1].first, "placement");
        EXPECT_EQ(std::get<std::string>(params[1].second), "x5_gold");
        EXPECT_EQ(params[2].first, "result");
        EXPECT_EQ(std::get<std::string>(params[2].second), results[i]);
        EXPECT_EQ(params[3].first, "connection");
        EXPECT_TRUE(std::get<bool>(params[3].second));
    }
}

TEST_F(AdsTest, AVideoThatCannotBeShownIsReportedAsFailedAndAnotherIsLoaded) {
    ads->SetFill(true);
    // Being offline changes what the events report as the connection; the simulated SDK still
    // fills its loads.
    online = false;
    Init();
    Run(1.0);
    service->ShowRewarded([] {}, "open_gift");  // plays for a while
    service->ShowRewarded([] {}, "open_gift");  // nothing ready: a load
    Run(1.0);
    // Counted once the second video has loaded, while the first still holds the screen, so the one
    // extra load below belongs to the failed show.
    int loads = ads->loadRequestCount();
    service->ShowRewarded([] {}, "bonus_money_in_shop");  // ready, but the screen is taken
    Run(0.5);
    EXPECT_EQ(ads->loadRequestCount(), loads + 1);
    Flushed();
    const sdk::AnalyticsEvent& last = sink->events.back();
    EXPECT_EQ(last.name, "video_ads_watch");
    EXPECT_EQ(std::get<std::string>(*last.Param("placement")), "bonus_money_in_shop");
    EXPECT_EQ(std::get<std::string>(*last.Param("result")), "failed");
    EXPECT_FALSE(std::get<bool>(*last.Param("connection")));
}

// In the scene: every level start asks the service to start, and only the first one does.
class AdsInSceneTest : public gametest::LevelSceneFixture {};

TEST_F(AdsInSceneTest, StartingOnEverySceneLoadSubscribesOnce) {
    StartAt(5);
    Wait(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    int loads = ads->loadRequestCount();
    // Both restarts run the service's start again; with a video already loaded, the request count
    // must not move.
    Restart();
    Restart();
    AdsSingleton* service = AdsSingleton::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ads->loadRequestCount(), loads);
    // A counter rather than a flag, so that a reward paid twice would show.
    int rewards = 0;
    service->ShowRewarded([&] { ++rewards; }, "bonus_flask");
    Wait(6.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->loadRequestCount(), loads + 1) << "one new load when the video closes";
    sdk::Analytics::Instance().Flush();
    std::vector<std::string> names = EventNames();
    // A second subscription would report the same video twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "video_ads_watch"), 1);
}

}  // namespace
