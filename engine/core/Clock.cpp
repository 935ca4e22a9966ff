/*
 * Converts between calendar dates and microsecond UTC times, and runs a clock that is either the
 * system's or simulated. Advance and CanAdvance share one conversion from seconds to whole
 * microseconds, so they round alike.
 */
#include "engine/core/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace engine {

using namespace std::chrono;

UtcTime MakeUtc(int year, int month, int day, int hour, int minute, int second) {
    auto date =
        sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                 std::chrono::day{static_cast<unsigned>(day)}};
    return time_point_cast<microseconds>(date + hours{hour} + minutes{minute} + seconds{second});
}

std::string FormatIso8601(UtcTime time) {
    // Rounds down, not toward zero, so a time before 1970 still has a positive time of day: one
    // microsecond before 1970 is 1969-12-31 at 23:59:59.999.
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

const UtcTime Clock::kEarliest = MakeUtc(1, 1, 1);
// The last microsecond of year 9999, as MakeUtc takes only whole seconds.
const UtcTime Clock::kLatest = MakeUtc(9999, 12, 31, 23, 59, 59) + seconds{1} - microseconds{1};

namespace {
// A step in whole microseconds; nothing when it is not finite or longer than any int64 span.
std::optional<int64_t> Step(double seconds) {
    const double step = std::round(seconds * 1e6);
    // Written as a negated "less than" so that NaN fails too; the bound lies just under the int64
    // maximum, about 9.22e18, so the cast below cannot overflow.
    if (!(std::abs(step) < 9.0e18)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(step);
}

// `now` moved by `seconds`, stopping at the clock's first or last moment.
UtcTime Moved(UtcTime now, double seconds) {
    // Without this, NaN would reach the `seconds > 0` test below, fail it and send the clock to
    // kEarliest.
    if (std::isnan(seconds)) {
        return now;
    }
    const std::optional<int64_t> step = Step(seconds);
    // The step is compared with the room left on either side before it is added, so the sum cannot
    // overflow.
    const int64_t ahead = (Clock::kLatest - now).count();
    const int64_t behind = (now - Clock::kEarliest).count();
    if (!step) {
        return seconds > 0 ? Clock::kLatest : Clock::kEarliest;
    }
    if (*step > ahead) {
        return Clock::kLatest;
    }
    if (*step < -behind) {
        return Clock::kEarliest;
    }
    return now + microseconds(*step);
}
}  // namespace

void Clock::Simulate(UtcTime start) {
    simulated_ = true;
    now_ = std::clamp(start, kEarliest, kLatest);
}

UtcTime Clock::UtcNow() const {
    if (simulated_) {
        return now_;
    }
    return time_point_cast<microseconds>(system_clock::now());
}

void Clock::Advance(double seconds) {
    if (simulated_) {
        now_ = Moved(now_, seconds);
    }
}

bool Clock::CanAdvance(double seconds) const {
    const std::optional<int64_t> step = Step(seconds);
    return step && *step <= (kLatest - now_).count() && *step >= -(now_ - kEarliest).count();
}

}  // namespace engine
