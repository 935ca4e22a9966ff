#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/levels/CanonicalForm.hpp"
#include "game/levels/DailyPuzzle.hpp"
#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/Fingerprint.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

CalendarDate Date(const char* text) {
    std::optional<CalendarDate> date = CalendarDate::Parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(CalendarDate{});
}

TEST(CalendarDate, ReadsOnlyRealDaysAndCountsThemAsTheCalendarDoes) {
    struct Case {
        const char* text;
        bool real;
    };
    for (const Case& c :
         {Case{"2027-01-05", true}, Case{"2028-02-29", true}, Case{"2000-02-29", true},
          Case{"0001-01-01", true}, Case{"9999-12-31", true}, Case{"2027-02-29", false},
          Case{"1900-02-29", false}, Case{"2027-13-01", false}, Case{"2027-04-31", false},
          Case{"2027-00-10", false}, Case{"0000-01-01", false}, Case{"2027-1-05", false},
          Case{"2027/01/05", false}, Case{"2027-01-05 ", false}, Case{"+027-01-05", false},
          Case{"", false}}) {
        SCOPED_TRACE(c.text);
        std::optional<CalendarDate> date = CalendarDate::Parse(c.text);
        EXPECT_EQ(date.has_value(), c.real);
        if (date) {
            EXPECT_EQ(date->Text(), c.text);
            EXPECT_EQ(CalendarDate::FromDays(date->Days()), *date);
        }
    }
    EXPECT_EQ(Date("1970-01-01").Days(), 0);
    EXPECT_EQ(Date("2027-01-05").Days() - Date("2026-12-31").Days(), 5);
    EXPECT_EQ(Date("2028-03-01").Days() - Date("2028-02-28").Days(), 2);
    // 2027-01-04 is a Monday, 2027-01-10 a Sunday; 0001-01-01 was a Monday too.
    EXPECT_EQ(Date("2027-01-04").Weekday(), 0);
    EXPECT_EQ(Date("2027-01-10").Weekday(), 6);
    EXPECT_EQ(Date("0001-01-01").Weekday(), 0);
}

// The seed is the date's text through FNV-1a, so it is the same number on every platform.
TEST(DailyPuzzle, SeedsFromTheDatesTextAlone) {
    EXPECT_EQ(DailyPuzzle::Seed(Date("2027-01-05")), Fingerprint().Add("2027-01-05").value());
    EXPECT_NE(DailyPuzzle::Seed(Date("2027-01-05")), DailyPuzzle::Seed(Date("2027-01-06")));
}

// A date's board is the same on every making, and the one this test pins: a change of the
// generator, the solver or the platform's arithmetic that would give players of one day
// different boards shows here first. (Re-pin it only with a change that means to move every
// day's board.)
TEST(DailyPuzzle, ADateAlwaysMakesTheSameProvenBoard) {
    engine::World world;
    const CalendarDate date = Date("2027-01-05");
    std::optional<DailyPuzzle::Puzzle> puzzle = DailyPuzzle::Make(date);
    ASSERT_TRUE(puzzle);
    std::optional<DailyPuzzle::Puzzle> again = DailyPuzzle::Make(date);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->puzzles, puzzle->puzzles);
    EXPECT_EQ(again->moves, puzzle->moves);
    EXPECT_EQ(puzzle->date, date);

    EXPECT_EQ(Fingerprint::Of(puzzle->puzzles), 14490082762802949703ULL)
        << ::testing::PrintToString(puzzle->puzzles);
    EXPECT_EQ(puzzle->moves, 47);

    // Proven: a shortest solution takes the moves it says.
    SolveResult solved = LevelSolver().Solve(puzzle->puzzles);
    ASSERT_EQ(solved.status, SolveResult::Status::Solvable);
    EXPECT_TRUE(solved.optimal);
    EXPECT_EQ(solved.moves, puzzle->moves);
}

// The week climbs by what a player feels: the traps and the positions with a single safe move
// along the proven solution, fewest on Monday's roomy board and most on Sunday's tight one. Over
// two sample weeks the start of the week holds fewer than its middle and the middle fewer than its
// end, and each Sunday more than its Monday. Every day of a sample of weeks is a new board,
// proven, with no flask complete at the start.
TEST(DailyPuzzle, TheWeekClimbsAndEveryDayIsANewBoard) {
    engine::World world;
    DifficultyMeter meter;
    const CalendarDate monday = Date("2027-01-04");
    std::vector<int> felt(7, 0);
    for (int week = 0; week < 2; ++week) {
        std::vector<int> days;
        for (int day = 0; day < 7; ++day) {
            const CalendarDate date = CalendarDate::FromDays(monday.Days() + 7 * week + day);
            SCOPED_TRACE(date.Text());
            ASSERT_EQ(date.Weekday(), day);
            std::optional<DailyPuzzle::Puzzle> puzzle = DailyPuzzle::Make(date);
            ASSERT_TRUE(puzzle);
            EXPECT_EQ(static_cast<int>(puzzle->puzzles.size()),
                      DailyPuzzle::WeekdayPlan(day).flasks());
            std::optional<LevelDifficulty> difficulty = meter.Measure(puzzle->puzzles, 1);
            ASSERT_TRUE(difficulty);
            EXPECT_EQ(difficulty->moves, puzzle->moves);
            days.push_back(difficulty->traps + difficulty->oneSafeMoves);
            felt[static_cast<size_t>(day)] += days.back();
        }
        EXPECT_LT(days.front(), days.back()) << "week " << week;
    }
    const int start = felt[0];
    const int middle = (felt[1] + felt[2] + felt[3]) / 3;
    const int end = (felt[4] + felt[5] + felt[6]) / 3;
    EXPECT_LT(start, middle);
    EXPECT_LT(middle, end);

    std::set<std::string> seen;
    for (int day = 0; day < 28; ++day) {
        const CalendarDate date = CalendarDate::FromDays(monday.Days() + 3 * day);
        SCOPED_TRACE(date.Text());
        std::optional<DailyPuzzle::Puzzle> puzzle = DailyPuzzle::Make(date);
        ASSERT_TRUE(puzzle);
        EXPECT_TRUE(seen.insert(CanonicalForm(puzzle->puzzles)).second) << "a repeat";
        for (const std::string& flask : puzzle->puzzles) {
            EXPECT_FALSE(LevelRules::IsComplete(flask)) << flask;
        }
    }
}

}  // namespace
