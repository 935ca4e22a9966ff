#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/DontDestroySingleton.hpp"
#include "game/configs/DailyRecord.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/DailyPuzzle.hpp"

// The daily puzzle for the whole run: whether it is being played, the day's board (made once a
// day, when first asked for: making the largest board takes tens of milliseconds, which the first
// frame must not wait on), and the player's daily record under its own key, read once when the
// first scene starts and stored at every solve. Playing a daily leaves the level, the coins and
// the saved record as they are.
class DailySingleton : public Zolvan::DontDestroySingleton<DailySingleton> {
public:
    // The player's local calendar date, unless FixToday set one for this world.
    static CalendarDate Today();
    // Makes `date` today for the current world (a test's or a run's --date); nothing gives the
    // local date back.
    static void FixToday(std::optional<CalendarDate> date);

    // Whether the day's board is made already, so that opening it waits on nothing.
    bool Prepared(const CalendarDate& date) const;
    // Plays the day's board from the next scene load on, making it first if need be. False (with
    // a log line) only if no board could be made, when play stays on the levels.
    bool Open(const CalendarDate& date);
    // Back to the levels from the next scene load on.
    void Leave();
    bool Playing() const { return playing_ && puzzle_; }

    // The board being played (proven winnable), while Playing.
    LevelConfig* Level() const { return level_.get(); }
    const DailyPuzzle::Puzzle* Puzzle() const { return playing_ ? puzzle_.get() : nullptr; }

    // Takes the solve of the board being played in `moves`, stores the record and reports it.
    void Finish(int moves);
    // The moves of the solve just taken, until the board starts again.
    std::optional<int> FinishedMoves() const { return finishedMoves_; }
    void Started() { finishedMoves_.reset(); }

    const DailyRecord& Record() const { return record_; }
    // What Share puts on the clipboard: the date, the moves against the fewest and the streak;
    // nothing of the board.
    std::string ShareText() const;

protected:
    void Awake() override;

private:
    bool playing_ = false;
    std::unique_ptr<DailyPuzzle::Puzzle> puzzle_;
    std::unique_ptr<LevelConfig> level_;
    std::optional<int> finishedMoves_;
    DailyRecord record_;
};
