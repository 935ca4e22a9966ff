#include "game/levels/DailyPuzzle.hpp"

#include <array>
#include <cstdio>

#include "game/levels/Fingerprint.hpp"
#include "game/levels/LevelGenerator.hpp"

namespace {

// Howard Hinnant's days-from-civil and its inverse: integer arithmetic, proleptic Gregorian.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// Monday first: the week climbs by what makes a board hard to play rather than by its size.
// Room to spare on Monday; full boards, a partly filled one and buried colours in the middle of
// the week; at the end the tight kinds, few colours with little or no room, whose boards hold
// the most traps and positions with a single safe move (docs/LEVELS.md has the catalogue's
// figures for each kind).
struct Day {
    BoardKind kind;
    int colours;
    int empty;
    int spread;
    int buried;
};
constexpr std::array<Day, 7> kWeek{{
    {BoardKind::ThreeSpare, 10, 3, 0, 0},
    {BoardKind::Buried, 11, 2, 0, 2},
    {BoardKind::PartlyFilled, 12, 1, 1, 0},
    {BoardKind::Full, 13, 2, 0, 0},
    {BoardKind::Tight, 6, 0, 1, 0},
    {BoardKind::Tight, 7, 0, 1, 0},
    {BoardKind::OneSpare, 8, 1, 0, 0},
}};

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto number = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

CalendarDate CalendarDate::FromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

std::string CalendarDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

int64_t CalendarDate::Days() const {
    return DaysFromCivil(year, month, day);
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    const int64_t shifted = (Days() + 3) % 7;
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted);
}

namespace DailyPuzzle {

LevelPlan WeekdayPlan(int weekday) {
    const Day& day = kWeek[static_cast<size_t>(((weekday % 7) + 7) % 7)];
    LevelPlan plan;
    plan.kind = day.kind;
    plan.colours = day.colours;
    plan.empty = day.empty;
    plan.spread = day.spread;
    plan.buried = day.buried;
    plan.choices = 1;
    return plan;
}

uint64_t Seed(const CalendarDate& date) {
    return Fingerprint().Add(date.Text()).value();
}

std::optional<Puzzle> Make(const CalendarDate& date) {
    LevelGenerator::Options options;
    options.seed = Seed(date);
    // The first board proven wins: a pick among several by their scores would rest on floating
    // point, which may round differently from one platform to the next.
    options.candidates = 1;
    LevelGenerator generator(options);
    std::optional<LevelGenerator::Level> level =
        generator.Make(WeekdayPlan(date.Weekday()), options.seed);
    if (!level) {
        return std::nullopt;
    }
    return Puzzle{date, level->puzzles, level->difficulty.moves};
}

}  // namespace DailyPuzzle
