/*
 * Checks the random generator for repeatable sequences, bounds and even spread. The statistical
 * checks use fixed seeds, so a given generator passes or fails them the same way on every run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/core/Random.hpp"

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        uint32_t value = a.NextU32();
        EXPECT_EQ(value, b.NextU32());
        differences += value != other.NextU32();
    }
    // Two seeds may agree on a value by chance, so a few matches are allowed.
    EXPECT_GT(differences, 90);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

TEST(Random, IntegerRangeCoversMinUpToButExcludingMaxEvenly) {
    struct Case {
        int min;
        int max;
    };
    for (Case c : {Case{0, 2}, Case{0, 3}, Case{-5, 5}, Case{7, 8}, Case{1, 7}}) {
        Random random(1234);
        const int span = c.max - c.min;
        // An even spread gives each value about 2000 hits, whatever the span. Chance alone moves a
        // count by roughly 45, well within the tolerance of 200.
        const int draws = 2000 * span;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++counts[value];
        }
        EXPECT_EQ(static_cast<int>(counts.size()), span) << c.min << ".." << c.max;
        for (auto [value, count] : counts) {
            EXPECT_NEAR(count, 2000, 200) << value << " in " << c.min << ".." << c.max;
        }
    }
}

TEST(Random, EmptyAndExtremeIntegerRanges) {
    Random random(9);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(random.Range(5, 2), 5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so a signed subtraction
        // would overflow.
        int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random random(5);
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        float value = random.Range(-1.0f, 3.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 3.0f);
        sum += value;
    }
    // The middle of -1 to 3 is 1.
    EXPECT_NEAR(sum / draws, 1.0, 0.05);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    float unit = random.Value();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
}

}  // namespace
