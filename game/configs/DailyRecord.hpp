#pragma once
#include <map>
#include <string>

#include "engine/json/Json.hpp"
#include "game/levels/DailyPuzzle.hpp"

// What the player has done with the daily puzzles, kept under its own key ("daily") apart from
// the progress, so a daily never touches the level, the coins or the saved record.
struct DailyRecord {
    static constexpr const char* kKey = "daily";
    // More moves than any board needs: a stored number past it is not the game's.
    static constexpr int kMostMoves = 1'000'000;

    // Every date solved, with the fewest moves it was solved in.
    std::map<std::string, int> best;

    // Takes a solve of `date` in `moves`; the best of a date only ever falls.
    void Solved(const CalendarDate& date, int moves);
    // The run of consecutive solved days that ends `today`, or yesterday while today is still to
    // play. Dates after `today` (a clock put back) stay in the record but are not counted.
    int Streak(const CalendarDate& today) const;

    bool operator==(const DailyRecord&) const = default;
};

// The stored form: {"best": {"YYYY-MM-DD": moves, ...}, "streak": n}, dates in order; "streak"
// is the run as it stood at the last solve, written for whoever reads the store, and worked out
// afresh from the dates when read.
engine::Json ToJson(const DailyRecord& record);
// False, leaving `record` as it was, when the text is not an object, a date is not a real one or
// a count of moves is not a whole number from 1 (the error names the member).
bool FromJson(const engine::Json& json, DailyRecord& record, std::string* error);
