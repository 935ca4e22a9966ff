/*
 * Converts between UTC moments and calendar text, and tells the time either from the system clock
 * or from a stored moment, as simulated_ decides.
 */
#include "engine/core/Clock.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

using namespace std::chrono;

// Parts are not checked: a day past the month's end runs into the next month, so 31 April gives 1
// May.
UtcTime MakeUtc(int year, int month, int day, int hour, int minute, int second) {
    auto date =
        sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                 std::chrono::day{static_cast<unsigned>(day)}};
    return time_point_cast<microseconds>(date + hours{hour} + minutes{minute} + seconds{second});
}

std::string FormatIso8601(UtcTime time) {
    // floor rounds towards the past, so the time of day stays positive before 1970 too: one second
    // before the epoch is 23:59:59 on 31 December 1969.
    auto days = floor<std::chrono::days>(time);
    year_month_day ymd{days};
    hh_mm_ss<microseconds> tod{time - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(tod.hours().count()),
                  static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
                  static_cast<int>(duration_cast<milliseconds>(tod.subseconds()).count()));
    return text;
}

UtcTime Clock::UtcNow() const {
    if (simulated_) {
        return now_;
    }
    return time_point_cast<microseconds>(system_clock::now());
}

void Clock::Advance(double seconds) {
    if (simulated_) {
        // Rounds to the nearest microsecond: a step of 1/60 s adds 16667.
        now_ += microseconds(std::llround(seconds * 1e6));
    }
}

}  // namespace engine
