/*
 * Decides which date counts as today, makes that date's board on demand and keeps the record of
 * solves. Open fills puzzle_ and level_ together and sets playing_; Finish acts only while that
 * state holds, then writes the record and reports the solve. Leave clears the playing state but
 * keeps the board, so another Open of the same date makes nothing new.
 */
#include "game/services/DailySingleton.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/SaveExtension.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/PlayerText.hpp"
#include "sdk/analytics/Analytics.hpp"

namespace {

// The date is tied to the serial of the world it was set in, because the static in Fixed outlives
// a world: under another serial Today ignores it.
struct FixedToday {
    uint32_t world = 0;
    std::optional<CalendarDate> date;
};

FixedToday& Fixed() {
    static FixedToday fixed;
    return fixed;
}

}  // namespace

CalendarDate DailySingleton::Today() {
    engine::World& world = engine::World::Current();
    if (Fixed().world == world.serial() && Fixed().date) {
        return *Fixed().date;
    }
    // The local calendar: a daily changes at the player's midnight, not at UTC's.
    const std::time_t now = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(world.clock().UtcNow()));
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        gmtime_r(&now, &local);
    }
    // tm counts years from 1900 and months from 0: 125, 2, 9 becomes 2025, 3, 9.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// An empty date makes Today fall back to the local calendar.
void DailySingleton::FixToday(std::optional<CalendarDate> date) {
    Fixed() = {engine::World::Current().serial(), date};
}

void DailySingleton::Awake() {
    DontDestroySingleton::Awake();
    // A second instance stops here and does not read the record.
    if (Instance() != this) {
        return;
    }
    record_ = Zolvan::SaveExtension::Load(DailyRecord::kKey, DailyRecord{});
}

bool DailySingleton::Prepared(const CalendarDate& date) const {
    return puzzle_ && puzzle_->date == date;
}

bool DailySingleton::Open(const CalendarDate& date) {
    if (!Prepared(date)) {
        const auto began = std::chrono::steady_clock::now();
        std::optional<DailyPuzzle::Puzzle> made = DailyPuzzle::Make(date);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - began);
        // Failure returns before any member changes, so an earlier board and playing_ stay as they
        // were.
        if (!made) {
            engine::Log::Error("No daily puzzle could be made for " + date.Text() +
                               "; play stays on the levels.");
            return false;
        }
        engine::Log::Info("The daily puzzle of " + date.Text() +
                          " is made: " + std::to_string(made->puzzles.size()) + " flasks, " +
                          std::to_string(made->moves) + " moves at fewest, in " +
                          std::to_string(took.count()) + " ms");
        // level_ is built from puzzle_->puzzles, so puzzle_ is set first. Replacing the two
        // destroys the old objects, and pointers taken earlier from Level or Puzzle end with them.
        puzzle_ = std::make_unique<DailyPuzzle::Puzzle>(std::move(*made));
        level_ = std::make_unique<LevelConfig>("daily " + date.Text(), puzzle_->puzzles);
        // The generator proved it, so the dead-end notice need not search its start.
        level_->ProveWinnable();
    }
    playing_ = true;
    finishedMoves_.reset();
    return true;
}

void DailySingleton::Leave() {
    playing_ = false;
    finishedMoves_.reset();
}

void DailySingleton::Finish(int moves) {
    // Playing also checks puzzle_, which the lines below dereference.
    if (!Playing()) {
        return;
    }
    finishedMoves_ = moves;
    record_.Solved(puzzle_->date, moves);
    if (!Zolvan::SaveExtension::Write(record_, DailyRecord::kKey)) {
        engine::Log::Warning(std::string("The daily record could not be stored under \"") +
                             DailyRecord::kKey +
                             "\"; it holds until the game ends and is "
                             "stored at the next solve.");
    }
    sdk::Analytics::Instance().Report(
        "daily_finish",
        {{"date", puzzle_->date.Text()}, {"moves", moves}, {"fewest", puzzle_->moves}});
    sdk::Analytics::Instance().Flush();
}

std::string DailySingleton::ShareText() const {
    if (!puzzle_) {
        return {};
    }
    return game::PlayerText(
        "daily.share", "flasksort daily {0}: {1} moves (fewest {2}), streak {3}",
        {puzzle_->date.Text(), std::to_string(finishedMoves_.value_or(0)),
         std::to_string(puzzle_->moves), std::to_string(record_.Streak(puzzle_->date))});
}
