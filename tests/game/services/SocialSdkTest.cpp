/*
 * Hides and shows the game through the simulated social SDK and checks that world time stops with
 * a zero time scale in between and runs on afterwards.
 */
#include <gtest/gtest.h>

#include "sdk/social/SimulatedSocialSdk.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

class SocialSdkTest : public gametest::LevelSceneFixture {
protected:
    sdk::SimulatedSocialSdk& Social() {
        return dynamic_cast<sdk::SimulatedSocialSdk&>(sdk::Social::Instance());
    }
};

TEST_F(SocialSdkTest, TheGameStandsStillWhileTheSocialOverlayCoversIt) {
    StartAt(5);
    Frames(2);  // the SDK answers its start-up on the next frame
    ASSERT_TRUE(Social().IsInitialized());
    // False covers the game and true uncovers it; the tap made meanwhile must not move the time
    // either.
    Social().SimulateHide(false);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    double before = world.time().time;
    TapFlask(0);
    Wait(1.0);
    EXPECT_EQ(world.time().time, before);
    Social().SimulateHide(true);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    Wait(0.5);
    EXPECT_GT(world.time().time, before + 0.4);
}

}  // namespace
