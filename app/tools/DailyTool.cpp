/*
 * Picks the day, the given date or today, builds that day's puzzle and writes it to stdout as one
 * line of JSON, built in full before printing.
 */
#include "app/tools/DailyTool.hpp"

#include <iostream>

#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "game/levels/DailyPuzzle.hpp"
#include "game/services/DailySingleton.hpp"

int RunDailyTool(const std::optional<std::string>& date) {
    engine::World world;
    // The command line has checked the text already.
    const CalendarDate day =
        date ? CalendarDate::Parse(*date).value_or(CalendarDate{}) : DailySingleton::Today();
    std::optional<DailyPuzzle::Puzzle> puzzle = DailyPuzzle::Make(day);
    // Nothing has reached stdout at this point, so a script reading the JSON gets empty output and
    // status 1 rather than a partial line.
    if (!puzzle) {
        std::cerr << "flasksort: no daily puzzle could be made for " << day.Text() << "\n";
        return 1;
    }
    engine::Json flasks = engine::Json::Array();
    for (const std::string& flask : puzzle->puzzles) {
        flasks.Push(engine::Json::String(flask));
    }
    engine::Json line = engine::Json::Object();
    line.Set("date", engine::Json::String(day.Text()));
    line.Set("puzzles", std::move(flasks));
    line.Set("moves", engine::Json::Int(puzzle->moves));
    std::cout << line.Dump() << "\n";
    return 0;
}
