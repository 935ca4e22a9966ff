/*
 * Checks the record of daily puzzles: the streak it derives from the solved dates, the fewest
 * moves kept per date, and its JSON form. Records are built by calling Solved with dates, then
 * asked for a streak on a given today or sent through ToJson and FromJson. Today is passed in by
 * the tests, so no result hangs on the real clock. Reading is checked both ways: what was written
 * comes back equal, and malformed input is refused with the member named and the record untouched.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/configs/DailyRecord.hpp"

namespace {

// Text that does not parse gives a default date instead of throwing.
CalendarDate Date(const char* text) {
    return CalendarDate::Parse(text).value_or(CalendarDate{});
}

// Gives each date 30 moves, since the streak depends on the dates alone; a date listed twice is
// recorded twice.
DailyRecord Solved(std::initializer_list<const char*> dates) {
    DailyRecord record;
    for (const char* date : dates) {
        record.Solved(Date(date), 30);
    }
    return record;
}

// The streak is the run of consecutive solved days up to today, still alive on a day not yet
// played; a gap ends it; a day solved twice counts once; a clock put back counts only up to its
// today and loses nothing, so putting it right again gives the run back.
TEST(DailyRecord, TheStreakCountsConsecutiveDaysUpToToday) {
    struct Case {
        const char* what;
        DailyRecord record;
        const char* today;
        int streak;
    };
    // For "a gap inside", the 5th and the 4th count and the missing 3rd stops the run at 2. For "a
    // day missed", neither the 5th nor the 4th is solved, so the run is 0. With the clock back on
    // the 4th, the solved 5th is left out and the 4th and 3rd give 2.
    const std::vector<Case> cases{
        {"nothing solved", Solved({}), "2027-01-05", 0},
        {"today only", Solved({"2027-01-05"}), "2027-01-05", 1},
        {"three days in a row", Solved({"2027-01-03", "2027-01-04", "2027-01-05"}), "2027-01-05",
         3},
        {"across a year's end", Solved({"2026-12-31", "2027-01-01"}), "2027-01-01", 2},
        {"across a leap day", Solved({"2028-02-28", "2028-02-29", "2028-03-01"}), "2028-03-01", 3},
        {"yesterday's run, today still to play", Solved({"2027-01-03", "2027-01-04"}), "2027-01-05",
         2},
        {"a day missed", Solved({"2027-01-02", "2027-01-03"}), "2027-01-05", 0},
        {"a gap inside", Solved({"2027-01-01", "2027-01-02", "2027-01-04", "2027-01-05"}),
         "2027-01-05", 2},
        {"the same day twice", Solved({"2027-01-04", "2027-01-05", "2027-01-05"}), "2027-01-05", 2},
        {"the clock put back a day", Solved({"2027-01-03", "2027-01-04", "2027-01-05"}),
         "2027-01-04", 2},
        {"the clock put back a year", Solved({"2027-01-04", "2027-01-05"}), "2026-01-05", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.record.Streak(Date(c.today)), c.streak);
    }
}

TEST(DailyRecord, KeepsTheFewestMovesOfEachDate) {
    DailyRecord record;
    record.Solved(Date("2027-01-05"), 40);
    record.Solved(Date("2027-01-05"), 31);
    // Worse than the 31 already kept, so it must not replace it: the lowest count stays, not the
    // latest.
    record.Solved(Date("2027-01-05"), 35);
    record.Solved(Date("2027-01-04"), 50);
    EXPECT_EQ(record.best.at("2027-01-05"), 31);
    EXPECT_EQ(record.best.at("2027-01-04"), 50);
}

TEST(DailyRecord, ReadsBackWhatItWritesAndRefusesWhatItNeverWrites) {
    DailyRecord record = Solved({"2027-01-04", "2027-01-05"});
    // Solves the 5th again in 29 moves, which takes the place of the helper's 30 and adds no day
    // to the streak.
    record.Solved(Date("2027-01-05"), 29);
    const std::string text = ToJson(record).Dump();
    EXPECT_EQ(text, R"({"best":{"2027-01-04":30,"2027-01-05":29},"streak":2})");
    DailyRecord read;
    std::string error;
    ASSERT_TRUE(FromJson(engine::Json::Parse(text).value(), read, &error)) << error;
    EXPECT_EQ(read, record);

    // A later version's members are passed over; a missing "best" is an empty record.
    ASSERT_TRUE(FromJson(engine::Json::Parse(R"({"streak":3,"theme":"x"})").value(), read, &error));
    // The record held two dates from the read before, so an empty map shows that reading replaces
    // the old content and does not merge into it.
    EXPECT_TRUE(read.best.empty());

    struct Bad {
        const char* text;
        const char* names;
    };
    // Each text is valid JSON, so the refusal comes from FromJson. The 30th of February is no
    // date, a count must be a whole number of at least 1, and 99999999999 is beyond a 32-bit int.
    // A streak of the wrong type is refused too.
    for (const Bad& bad : {Bad{"[]", "not a JSON object"}, Bad{R"({"best":[]})", "\"best\""},
                           Bad{R"({"best":{"2027-02-30":3}})", "\"best.2027-02-30\""},
                           Bad{R"({"best":{"today":3}})", "\"best.today\""},
                           Bad{R"({"best":{"2027-01-05":0}})", "\"best.2027-01-05\""},
                           Bad{R"({"best":{"2027-01-05":2.5}})", "\"best.2027-01-05\""},
                           Bad{R"({"best":{"2027-01-05":"31"}})", "\"best.2027-01-05\""},
                           Bad{R"({"best":{"2027-01-05":99999999999}})", "\"best.2027-01-05\""},
                           Bad{R"({"streak":"4"})", "\"streak\""}}) {
        SCOPED_TRACE(bad.text);
        DailyRecord kept = record;
        // Emptied so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(FromJson(engine::Json::Parse(bad.text).value(), kept, &error));
        EXPECT_NE(error.find(bad.names), std::string::npos) << error;
        EXPECT_EQ(kept, record) << "a record refused changes nothing";
    }
}

}  // namespace
