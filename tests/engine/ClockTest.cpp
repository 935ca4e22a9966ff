/*
 * Checks how calendar moments are built, printed and moved. MakeUtc gives the fixed moments that
 * FormatIso8601 prints and that Clock::Simulate starts from; Advance then takes a step in seconds,
 * and UtcNow reads the result in microseconds. The tests go from plain steps to both ends of the
 * range, then to the clock that World::Tick moves, and last to a clock never put into simulation,
 * which follows the system time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Clock.hpp"
#include "engine/core/World.hpp"

namespace {

using namespace std::chrono;
using engine::FormatIso8601;
using engine::MakeUtc;

TEST(Clock, MakeUtcCountsFromTheEpoch) {
    EXPECT_EQ(MakeUtc(1970, 1, 1).time_since_epoch(), microseconds(0));
    // 30 years of 365 days plus 7 leap days are 10957 days, and 10957 * 86400 = 946684800.
    EXPECT_EQ(duration_cast<seconds>(MakeUtc(2000, 1, 1).time_since_epoch()).count(), 946684800);
    EXPECT_EQ(MakeUtc(2024, 3, 1) - MakeUtc(2024, 2, 28), hours(48));
    EXPECT_EQ(MakeUtc(2026, 12, 23, 7, 21, 35) - MakeUtc(2026, 12, 23),
              seconds(7 * 3600 + 21 * 60 + 35));
}

TEST(Clock, FormatsIso8601WithMillisecondsInUtc) {
    struct Case {
        engine::UtcTime time;
        const char* text;
    };
    // Digits below a millisecond are cut, not rounded: 999999 us prints as .999, where rounding
    // would carry into March. The 1969 case lies 995 ms before the epoch, so the split into
    // seconds and milliseconds must go down, not towards zero.
    for (Case c :
         {Case{MakeUtc(2026, 12, 23, 7, 21, 35) + milliseconds(123), "2026-12-23T07:21:35.123Z"},
          Case{MakeUtc(1970, 1, 1), "1970-01-01T00:00:00.000Z"},
          Case{MakeUtc(2024, 2, 29, 23, 59, 59) + microseconds(999999), "2024-02-29T23:59:59.999Z"},
          Case{MakeUtc(1969, 12, 31, 23, 59, 59) + milliseconds(5), "1969-12-31T23:59:59.005Z"}}) {
        EXPECT_EQ(FormatIso8601(c.time), c.text);
    }
}

TEST(Clock, SimulatedClockMovesOnlyWhenTold) {
    engine::Clock clock;
    const auto start = MakeUtc(2026, 1, 2, 3, 4, 5);
    clock.Simulate(start);
    EXPECT_TRUE(clock.simulated());
    EXPECT_EQ(clock.UtcNow(), start);
    EXPECT_EQ(clock.UtcNow(), start);
    clock.Advance(1.5);
    EXPECT_EQ(clock.UtcNow() - start, milliseconds(1500));
    clock.Advance(3600 * 24);
    EXPECT_EQ(FormatIso8601(clock.UtcNow()), "2026-01-03T03:04:06.500Z");
    // 1.001 s is 1000999.99... us as a double: it must not lose a microsecond.
    clock.Advance(1.001);
    EXPECT_EQ(clock.UtcNow() - start, milliseconds(1500 + 1001) + hours(24));
}

// Steps of any size, even a century thousands of times over, leave the clock at a moment a date
// can be written for: it stops at its first or last moment instead of overflowing.
TEST(Clock, ASimulatedClockStopsAtItsLimitsInsteadOfOverflowing) {
    constexpr double kCentury = 3153600000.0;
    engine::Clock clock;
    clock.Simulate(MakeUtc(2026, 1, 1));
    EXPECT_TRUE(clock.CanAdvance(kCentury));
    // A century is about 3.15e15 us, so 3000 of them come to 9.46e18, past the int64 limit of
    // 9.22e18: a sum without a stop would wrap within this loop.
    for (int i = 0; i < 3000; ++i) {
        clock.Advance(kCentury);
        EXPECT_GE(clock.UtcNow(), MakeUtc(2026, 1, 1)) << i;
    }
    EXPECT_EQ(clock.UtcNow(), engine::Clock::kLatest);
    EXPECT_EQ(FormatIso8601(clock.UtcNow()), "9999-12-31T23:59:59.999Z");
    EXPECT_FALSE(clock.CanAdvance(1e-6));
    EXPECT_TRUE(clock.CanAdvance(0.0));
    EXPECT_TRUE(clock.CanAdvance(-kCentury));
    // The steps cut off at the limit are not remembered, so one second back shows at once.
    clock.Advance(-1.0);
    EXPECT_EQ(FormatIso8601(clock.UtcNow()), "9999-12-31T23:59:58.999Z");
    for (double step : {1e300, std::numeric_limits<double>::infinity()}) {
        clock.Advance(step);
        EXPECT_EQ(clock.UtcNow(), engine::Clock::kLatest) << step;
        EXPECT_FALSE(clock.CanAdvance(step));
        clock.Advance(-step);
        EXPECT_EQ(clock.UtcNow(), engine::Clock::kEarliest) << step;
        EXPECT_EQ(FormatIso8601(clock.UtcNow()), "0001-01-01T00:00:00.000Z");
        EXPECT_FALSE(clock.CanAdvance(-step));
    }
    // NaN is no step at all: the clock stays at kEarliest, where the loop left it.
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.UtcNow(), engine::Clock::kEarliest);
    EXPECT_FALSE(clock.CanAdvance(std::numeric_limits<double>::quiet_NaN()));
    // Simulate holds its start to the same limits as Advance.
    clock.Simulate(MakeUtc(32000, 1, 1));
    EXPECT_EQ(clock.UtcNow(), engine::Clock::kLatest);
}

TEST(Clock, WorldFramesMoveTheSimulatedClockInRealTime) {
    engine::World world;
    const auto start = MakeUtc(2026, 6, 1);
    world.clock().Simulate(start);
    world.time().timeScale = 0.0f;  // the wall clock ignores game time scale
    // Four frames of 0.25 s, exact in binary, make the one second expected below.
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.25f);
    }
    EXPECT_EQ(world.clock().UtcNow() - start, seconds(1));
}

TEST(Clock, SystemClockIgnoresAdvance) {
    engine::Clock clock;
    EXPECT_FALSE(clock.simulated());
    clock.Advance(3600 * 24 * 365.0);
    auto now = time_point_cast<microseconds>(system_clock::now());
    EXPECT_LT(abs(clock.UtcNow() - now), seconds(60));
}

}  // namespace
