/*
 * Checks the start-up contracts of the simulated attribution and social SDKs: which calls they
 * remember, what they log and when their callbacks run. The attribution SDK starts inside Init,
 * while the social SDK answers Init on a later world tick, so its tests must tick before they look
 * for the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "sdk/attribution/SimulatedAttributionSdk.hpp"
#include "sdk/social/SimulatedSocialSdk.hpp"

namespace {

using engine::LogLevel;

TEST(SimulatedAttributionSdk, RemembersTheStartUpCallsInOrderAndLogsTheStart) {
    engine::World world;
    engine::ScopedLogRecorder log;
    sdk::SimulatedAttributionSdk attribution;
    attribution.SetSdkKey("attribution-key");
    attribution.SetMinTimeBetweenSessions(30);
    // Settings alone must not count as a start; only Init does.
    EXPECT_FALSE(attribution.initialized());
    attribution.Init("attribution-key", "AttributionSingleton");
    EXPECT_EQ(attribution.calls(),
              (std::vector<std::string>{"SetSdkKey", "SetMinTimeBetweenSessions", "Init"}));
    EXPECT_TRUE(attribution.initialized());
    EXPECT_EQ(attribution.sdkKey(), "attribution-key");
    EXPECT_EQ(attribution.minTimeBetweenSessions(), 30);
    EXPECT_EQ(attribution.callbackObjectName(), "AttributionSingleton");
    EXPECT_TRUE(log.sink().Contains(
        LogLevel::Info,
        "Attribution SDK started: callbacks to AttributionSingleton, 30 s between "
        "sessions"));
}

class SimulatedSocialSdkTest : public ::testing::Test {
protected:
    // Starts the SDK the way the game does: activate the app once the SDK says it is ready.
    void Start() {
        social.Init(
            [this] {
                // Records the state as seen inside the callback, which shows that the flag is
                // already set when the callback runs.
                initializedInCallback.push_back(social.IsInitialized());
                if (social.IsInitialized()) {
                    social.ActivateApp();
                }
            },
            [this](bool isGameShown) { hides.push_back(isGameShown); });
    }

    // Declared before the SDK and so destroyed after it, since the SDK's callback is driven by
    // this world's ticks.
    engine::World world;
    engine::ScopedLogRecorder log;
    sdk::SimulatedSocialSdk social;
    std::vector<bool> initializedInCallback;
    std::vector<bool> hides;
};

TEST_F(SimulatedSocialSdkTest, InitialisesOnTheNextFrameThenTakesActivations) {
    Start();
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_TRUE(initializedInCallback.empty());
    world.Tick(0.1f);
    EXPECT_EQ(initializedInCallback, (std::vector<bool>{true}));
    // This one activation came from the callback in Start.
    EXPECT_EQ(social.activationCount(), 1);
    social.ActivateApp();
    EXPECT_EQ(social.activationCount(), 2);
    EXPECT_TRUE(log.sink().Contains(LogLevel::Info, "Social SDK: initialising"));
    EXPECT_TRUE(log.sink().Contains(LogLevel::Info, "Social SDK: initialised"));
    EXPECT_EQ(log.sink().Count(LogLevel::Warning) + log.sink().Count(LogLevel::Error), 0);
}

TEST_F(SimulatedSocialSdkTest, FailedInitialisationStillCallsBackAndRefusesActivation) {
    social.SetInitSucceeds(false);
    Start();
    world.Tick(0.1f);
    // The callback runs on failure too, but with the flag unset, so Start skips its own
    // activation. The single warning counted below therefore stands for the failure and the
    // refused call together.
    EXPECT_EQ(initializedInCallback, (std::vector<bool>{false}));
    social.ActivateApp();
    EXPECT_EQ(social.activationCount(), 0);
    EXPECT_EQ(log.sink().Count(LogLevel::Warning), 1);
}

TEST_F(SimulatedSocialSdkTest, HideCallbackReportsWhetherTheGameIsShown) {
    Start();
    // No tick follows, so the hide callback has to run within the call itself.
    social.SimulateHide(false);
    social.SimulateHide(true);
    EXPECT_EQ(hides, (std::vector<bool>{false, true}));
}

}  // namespace
