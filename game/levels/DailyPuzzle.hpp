#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/Board.hpp"
#include "game/levels/DifficultyCurve.hpp"

// A calendar date as the daily puzzle names it: the player's local date, written YYYY-MM-DD.
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    // "YYYY-MM-DD" of a real day of the years 1 to 9999; nothing for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01 (negative before it), for counting consecutive days.
    static CalendarDate FromDays(int64_t days);

    std::string Text() const;
    int64_t Days() const;
    // 0 for Monday to 6 for Sunday.
    int Weekday() const;

    bool operator==(const CalendarDate&) const = default;
    auto operator<=>(const CalendarDate&) const = default;
};

// The day's puzzle, the same on every device for a date: drawn by the catalogue's generator from
// a seed that is the date's text through FNV-1a, and proven by its solver. Nothing in the making
// depends on floating point (the generator takes its first proven board, not a pick by score),
// so a desktop, a browser and a headless run all make it byte for byte alike.
namespace DailyPuzzle {

struct Puzzle {
    CalendarDate date;
    Board puzzles;
    // Proven fewest moves.
    int moves = 0;
};

// The kind and size of board a weekday's puzzle takes (0 is Monday): the easiest on Monday, the
// hardest to play on Sunday. The one table to change for another week.
LevelPlan WeekdayPlan(int weekday);

uint64_t Seed(const CalendarDate& date);

// Nothing only if no board of the day's plan could be proven within the generator's attempts,
// which no day of 2027 and 2028 comes to.
std::optional<Puzzle> Make(const CalendarDate& date);

}  // namespace DailyPuzzle
