/*
 * Keeps the fewest moves for each solved date and works out streaks by stepping back from a day
 * until a date is missing. The dates are what counts: ToJson derives the streak from them, and
 * FromJson checks the type of a stored streak but does not keep it.
 */
#include "game/configs/DailyRecord.hpp"

#include <algorithm>
#include <optional>

void DailyRecord::Solved(const CalendarDate& date, int moves) {
    // try_emplace leaves an existing entry alone, so a repeat has to be compared: 12 then 15 keeps
    // 12, 12 then 9 stores 9.
    auto [place, added] = best.try_emplace(date.Text(), moves);
    if (!added) {
        place->second = std::min(place->second, moves);
    }
}

int DailyRecord::Streak(const CalendarDate& today) const {
    int64_t day = today.Days();
    // With the 3rd and 4th solved and the 5th still open, counting starts at the 4th and gives 2.
    if (!best.contains(today.Text())) {
        --day;
    }
    int run = 0;
    while (best.contains(CalendarDate::FromDays(day).Text())) {
        ++run;
        --day;
    }
    return run;
}

engine::Json ToJson(const DailyRecord& record) {
    engine::Json best = engine::Json::Object();
    for (const auto& [date, moves] : record.best) {
        best.Set(date, engine::Json::Int(moves));
    }
    int streak = 0;
    if (!record.best.empty()) {
        // Dates written YYYY-MM-DD sort as text in calendar order, so the map's last key is the
        // latest solve.
        if (std::optional<CalendarDate> last = CalendarDate::Parse(record.best.rbegin()->first)) {
            streak = record.Streak(*last);
        }
    }
    engine::Json json = engine::Json::Object();
    json.Set("best", std::move(best));
    json.Set("streak", engine::Json::Int(streak));
    return json;
}

bool FromJson(const engine::Json& json, DailyRecord& record, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    if (!json.IsObject()) {
        return fail("the record is not a JSON object");
    }
    // Filled apart from `record`, so a bad entry halfway through changes nothing there. A missing
    // "best" is no error and gives an empty record.
    DailyRecord read;
    if (const engine::Json* best = json.Find("best")) {
        if (!best->IsObject()) {
            return fail("\"best\" is not an object of dates");
        }
        for (const auto& [date, moves] : best->members()) {
            const std::string field = "\"best." + date + "\"";
            if (!CalendarDate::Parse(date)) {
                return fail(field + " is not a date written YYYY-MM-DD");
            }
            if (!moves.IsInt() || moves.AsInt() < 1 || moves.AsInt() > DailyRecord::kMostMoves) {
                return fail(field + " is not a whole number of moves from 1");
            }
            read.best[date] = static_cast<int>(moves.AsInt());
        }
    }
    if (const engine::Json* streak = json.Find("streak"); streak && !streak->IsInt()) {
        return fail("\"streak\" is not a whole number");
    }
    record = std::move(read);
    return true;
}
