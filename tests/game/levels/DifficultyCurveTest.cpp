#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

// The kept levels' plan: the board grows in steps and breathers are smaller than the levels of
// their step; the first levels are the tutorial's.
TEST(DifficultyCurve, KeepsTheFirstLevelsGrowingInStepsWithBreathers) {
    EXPECT_TRUE(DifficultyCurve::Plan(1).scrambled);
    EXPECT_EQ(DifficultyCurve::Plan(1).flasks(), 3);
    EXPECT_TRUE(DifficultyCurve::Plan(2).scrambled);
    EXPECT_FALSE(DifficultyCurve::Plan(3).scrambled);
    int previous = 0;
    for (int number = 1; number <= 120; ++number) {
        SCOPED_TRACE(number);
        const LevelPlan plan = DifficultyCurve::Plan(number);
        EXPECT_EQ(plan.kind, BoardKind::Full);
        if (plan.breather) {
            EXPECT_LT(plan.flasks(), previous) << "a breather as large as the levels around it";
        } else {
            EXPECT_GE(plan.flasks(), previous) << "the board shrank outside a breather";
            previous = plan.flasks();
        }
    }
}

// Past the kept levels the board changes in kind: every window of a hundred levels past 300
// holds at least four kinds and no kind and size holds more than 35 % of it; breathers stay,
// the largest board is reached, and the hardness asked rises from the first hundreds to the end.
TEST(DifficultyCurve, MixesKindsWithBreathersAndGrowsHarder) {
    int largest = 0;
    int breathers = 0;
    for (int number = 121; number <= 1200; ++number) {
        SCOPED_TRACE(number);
        const LevelPlan plan = DifficultyCurve::Plan(number);
        EXPECT_LE(plan.flasks(), LevelRules::kMaxFlasks);
        EXPECT_LE(plan.colours, LevelRules::kDefaultMaxColors);
        EXPECT_GE(plan.hardness, 0.0);
        EXPECT_LE(plan.hardness, 1.0);
        EXPECT_LE(plan.buried * LevelRules::kFlaskCapacity, plan.colours + plan.spread);
        breathers += plan.breather ? 1 : 0;
        largest = std::max(largest, plan.flasks());
    }
    EXPECT_EQ(largest, LevelRules::kMaxFlasks);
    EXPECT_GT(breathers, 140);
    for (int first = 301; first + 99 <= 1200; ++first) {
        std::map<std::tuple<BoardKind, int, int>, int> shapes;
        std::set<BoardKind> kinds;
        for (int number = first; number < first + 100; ++number) {
            const LevelPlan plan = DifficultyCurve::Plan(number);
            ++shapes[{plan.kind, plan.colours, plan.flasks()}];
            kinds.insert(plan.kind);
        }
        int most = 0;
        for (const auto& [shape, count] : shapes) {
            most = std::max(most, count);
        }
        EXPECT_LE(most, 35) << "levels " << first << " to " << first + 99;
        EXPECT_GE(kinds.size(), 4u) << "levels " << first << " to " << first + 99;
    }
    auto hardness = [](int from, int to) {
        double sum = 0;
        for (int number = from; number <= to; ++number) {
            sum += DifficultyCurve::Plan(number).hardness;
        }
        return sum / (to - from + 1);
    };
    EXPECT_GT(hardness(1101, 1200), hardness(121, 300) + 0.2);
}

}  // namespace
