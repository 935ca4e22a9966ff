#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// A moment on the UTC clock, in microseconds since 1970-01-01 00:00 UTC.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// Builds a UTC moment from its calendar parts.
UtcTime MakeUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// ISO-8601 text with milliseconds, e.g. 2026-12-23T07:21:35.123Z.
std::string FormatIso8601(UtcTime time);

// The wall clock the game reads. On a player's device it is the system clock; tests and
// automation use a simulated clock that starts at a given moment and moves only with simulated
// frames and explicit jumps, so runs are reproducible.
class Clock {
public:
    // A simulated clock stays within these, the years a calendar date is written with: past them
    // the microseconds would overflow and dates wrap.
    static const UtcTime kEarliest;
    static const UtcTime kLatest;

    UtcTime UtcNow() const;

    void UseSystemTime() { simulated_ = false; }
    void Simulate(UtcTime start);
    bool simulated() const { return simulated_; }
    // Moves a simulated clock on, stopping at kEarliest or kLatest; a system clock ignores it.
    void Advance(double seconds);
    // Whether Advance(seconds) would move it the whole way.
    bool CanAdvance(double seconds) const;

private:
    bool simulated_ = false;
    UtcTime now_{};
};

}  // namespace engine
