#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "game/levels/BoardKind.hpp"
#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

TEST(BoardKind, TellsTheKindFromTheBoardAlone) {
    struct Case {
        Board board;
        BoardKind kind;
    };
    for (const Case& c : std::vector<Case>{
             {{"abab", "baba", "", ""}, BoardKind::Full},
             {{"abab", "baba", ""}, BoardKind::OneSpare},
             {{"abab", "baba", "", "", ""}, BoardKind::ThreeSpare},
             // 'a' at the bottom of all four flasks that hold it.
             {{"abcd", "adcb", "abdc", "acbd", "", ""}, BoardKind::Buried},
             {{"abab", "bab", "a", ""}, BoardKind::PartlyFilled},
             {{"aba", "bab", "ab"}, BoardKind::Tight},
             // The tutorial's first: balls spread, one flask empty.
             {{"aab", "bba", "ab"}, BoardKind::Tight},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        EXPECT_EQ(BoardKinds::Of(c.board), c.kind) << BoardKinds::Name(BoardKinds::Of(c.board));
    }
}

// Whatever the kind, a drawn board keeps the rules (four balls a colour, flasks of four, the
// planned flasks) and has the shape of its kind nearly always: the generator refuses the rest.
TEST(BoardKind, DrawsEveryKindInItsShape) {
    // The first plan of each kind the curve makes past its introductions.
    std::vector<LevelPlan> plans;
    for (int number = 301; number <= 320; ++number) {
        const LevelPlan plan = DifficultyCurve::Plan(number);
        if (std::none_of(plans.begin(), plans.end(),
                         [&](const LevelPlan& p) { return p.kind == plan.kind; })) {
            plans.push_back(plan);
        }
    }
    std::vector<BoardKind> seen;
    for (const LevelPlan& plan : plans) {
        SCOPED_TRACE(std::string(BoardKinds::Name(plan.kind)));
        seen.push_back(plan.kind);
        engine::Random random(3);
        int shaped = 0;
        for (int drawn = 0; drawn < 50; ++drawn) {
            const Board board = LevelGenerator::Draw(plan, random);
            ASSERT_EQ(static_cast<int>(board.size()), plan.flasks());
            for (const auto& colour : LevelRules::CountColours(board)) {
                EXPECT_EQ(colour.count, LevelRules::kFlaskCapacity);
            }
            EXPECT_EQ(static_cast<int>(LevelRules::CountColours(board).size()), plan.colours);
            for (const std::string& flask : board) {
                EXPECT_LE(flask.size(), static_cast<size_t>(LevelRules::kFlaskCapacity));
            }
            EXPECT_EQ(std::count(board.begin(), board.end(), std::string()), plan.empty);
            shaped += BoardKinds::Of(board) == plan.kind ? 1 : 0;
        }
        EXPECT_GE(shaped, 40);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 6) << "every kind drawn";
}

}  // namespace
