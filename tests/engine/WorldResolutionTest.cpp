// The 3D's resolution steps down while frames run long and back up once they run short, judged
// only on the frame times fed (no clock), with hysteresis: no step on a few odd frames, none
// back and forth between thresholds, and a step up taken back soon waits longer next time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/WorldResolution.hpp"

namespace {

using engine::WorldResolution;

constexpr int kBudget = 1'316'640;
constexpr int kScreen = 1170 * 2532;
constexpr double kFast = 1.0 / 60.0;
constexpr double kSlow = 1.0 / 30.0;

// Feeds `count` frames of `seconds`; answers how many of them changed the budget.
int Feed(WorldResolution& resolution, size_t count, double seconds) {
    int changes = 0;
    for (size_t i = 0; i < count; ++i) {
        changes += resolution.Feed(seconds) ? 1 : 0;
    }
    return changes;
}

WorldResolution Phone() {
    WorldResolution resolution(kBudget);
    resolution.SetScreenPixels(kScreen);
    return resolution;
}

}  // namespace

TEST(WorldResolutionTest, StepsDownWhileSlowAndBackUpOnceFastAgain) {
    WorldResolution resolution = Phone();
    EXPECT_EQ(resolution.budget(), kBudget);
    EXPECT_EQ(Feed(resolution, 600, kFast), 0);
    EXPECT_EQ(resolution.budget(), kBudget);

    // Slow frames: a step down each short run, to the smallest step and no further.
    EXPECT_EQ(Feed(resolution, WorldResolution::kSlowRun, kSlow), 1);
    EXPECT_EQ(resolution.step(), 1u);
    EXPECT_EQ(resolution.budget(), std::lround(kBudget * WorldResolution::kSteps[1]));
    Feed(resolution, 10 * WorldResolution::kSlowRun, kSlow);
    EXPECT_EQ(resolution.step(), WorldResolution::kSteps.size() - 1);
    EXPECT_LT(resolution.budget(), kBudget / 2);

    // Fast again: back up a step each long run, to full resolution, the budget it began with.
    EXPECT_EQ(Feed(resolution, WorldResolution::kFastRun - 1, kFast), 0);
    EXPECT_EQ(Feed(resolution, 1, kFast), 1);
    EXPECT_EQ(resolution.step(), WorldResolution::kSteps.size() - 2);
    Feed(resolution, 10 * WorldResolution::kFastRun, kFast);
    EXPECT_EQ(resolution.step(), 0u);
    EXPECT_EQ(resolution.budget(), kBudget);
}

TEST(WorldResolutionTest, HoldsItsStepThroughOddFramesAndBetweenTheThresholds) {
    struct Case {
        const char* what;
        std::vector<double> pattern;  // repeated
        size_t step;                  // where it ends, from step 1
    };
    const std::vector<double> oneLongInTen = {kSlow * 2, kFast, kFast, kFast, kFast,
                                              kFast,     kFast, kFast, kFast, kFast};
    const Case cases[] = {
        // Neither slow nor fast on the whole: it stays where it is.
        {"one long frame in ten", oneLongInTen, 1},
        {"steadily between fast and slow", {1.0 / 48.0}, 1},
        // Fast on the whole: back up once, and never down again.
        {"frames the browser held back", {kFast, kFast, 2.0}, 0},
        {"times that are no times", {kFast, 0.0, -1.0, std::nan("")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldResolution resolution = Phone();
        // Down one step first, so a wrong step either way shows.
        Feed(resolution, WorldResolution::kSlowRun, kSlow);
        ASSERT_EQ(resolution.step(), 1u);
        int changes = 0;
        for (int round = 0; round < 100; ++round) {
            for (double seconds : c.pattern) {
                changes += resolution.Feed(seconds) ? 1 : 0;
            }
        }
        EXPECT_EQ(resolution.step(), c.step);
        EXPECT_EQ(changes, c.step == 1 ? 0 : 1);
    }
}

TEST(WorldResolutionTest, AStepUpTakenBackSoonWaitsLongerNextTime) {
    WorldResolution resolution = Phone();
    Feed(resolution, WorldResolution::kSlowRun, kSlow);
    ASSERT_EQ(resolution.step(), 1u);
    // Fast at the smaller size, slow at the full one: the device sits on the edge.
    size_t firstWait = 0;
    std::vector<size_t> waits;
    for (int cycle = 0; cycle < 4; ++cycle) {
        size_t waited = 0;
        while (resolution.step() == 1u && waited < 10'000) {
            resolution.Feed(kFast);
            ++waited;
        }
        waits.push_back(waited);
        Feed(resolution, WorldResolution::kSlowRun, kSlow);
        ASSERT_EQ(resolution.step(), 1u);
        if (cycle == 0) {
            firstWait = waited;
        }
    }
    EXPECT_EQ(firstWait, WorldResolution::kFastRun);
    for (size_t i = 1; i < waits.size(); ++i) {
        EXPECT_GT(waits[i], waits[i - 1]) << "cycle " << i;
    }
}

TEST(WorldResolutionTest, AStepIsAFractionOfWhatIsDrawnAtFullResolution) {
    // A small screen draws fewer pixels than the budget allows: a step takes from those.
    WorldResolution small(kBudget);
    small.SetScreenPixels(540 * 960);
    Feed(small, WorldResolution::kSlowRun, kSlow);
    EXPECT_EQ(small.budget(), std::lround(540 * 960 * WorldResolution::kSteps[1]));
    // No budget at all: full resolution is the screen's own, and stays unbudgeted.
    WorldResolution none(0);
    none.SetScreenPixels(kScreen);
    EXPECT_EQ(none.budget(), 0);
    Feed(none, WorldResolution::kSlowRun, kSlow);
    EXPECT_EQ(none.budget(), std::lround(kScreen * WorldResolution::kSteps[1]));
    Feed(none, 100 * WorldResolution::kFastRun, kFast);
    EXPECT_EQ(none.budget(), 0);
}
