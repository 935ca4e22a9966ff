// The daily puzzle played through the line protocol, as a QA script would: opened from the HUD,
// played like a level, its solve, its share text and its streak, and what it leaves alone.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "engine/core/Log.hpp"
#include "game/levels/DailyPuzzle.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;

// Letters in order of first appearance: the game shuffles colours over its palette, so a board on
// screen matches its level up to the colours' names.
Board Relabelled(Board board) {
    // Holds each original letter once, at the index that gives its new letter. The flasks "CA" and
    // "AC" become "ab" and "ba": C is met first and turns into a, A into b. The board is a copy,
    // so the caller's stays as it was.
    std::string seen;
    for (std::string& flask : board) {
        for (char& ball : flask) {
            size_t at = seen.find(ball);
            if (at == std::string::npos) {
                at = seen.size();
                seen += ball;
            }
            ball = static_cast<char>('a' + at);
        }
    }
    return board;
}

// Takes both shapes of list in the state: objects carrying a "name", and plain strings. An item
// that yields no string is passed over.
bool HasName(const Json& list, const std::string& name) {
    for (const Json& item : list.items()) {
        const Json* named = item.IsObject() ? item.Find("name") : &item;
        if (named && named->IsString() && named->AsString() == name) {
            return true;
        }
    }
    return false;
}

// A test sets the saved player and `today` before Start, drives the game with Send, and calls Stop
// before it reads what the game left in its folder.
class DailyProtocol : public Session {
protected:
    Json State() { return Send("state"); }

    // Ready means the Game state, not busy, with at least one flask. The flasks are looked up
    // last, so they are not touched while the earlier checks fail. It does not tell the daily's
    // board from a level's; callers see to that themselves.
    bool Ready() {
        Json state = State();
        const Json* name = state.Find("state");
        const Json* busy = state.Find("busy");
        return name && name->IsString() && name->AsString() == "Game" && busy && busy->IsBool() &&
               !busy->AsBool() && state.Find("flasks")->size() > 0;
    }
    void WaitUntilReady() {
        // At most 200 waits of 0.1 seconds, 20 seconds in all, so a game that never settles fails
        // the test instead of hanging it.
        for (int tries = 0; tries < 200 && !Ready(); ++tries) {
            Send("wait 0.1");
        }
        // A failed ASSERT leaves only this helper; the test that called it runs on with the
        // failure recorded.
        ASSERT_TRUE(Ready()) << State().Dump();
    }
    void WaitForScreen(const std::string& screen) {
        // Each try asks for a new state. The temporary it returns lives to the end of the
        // condition, long enough for HasName to walk the list inside it.
        for (int tries = 0; tries < 200 && !HasName(*State().Find("screens"), screen); ++tries) {
            Send("wait 0.1");
        }
        ASSERT_TRUE(HasName(*State().Find("screens"), screen)) << State().Dump();
    }

    // Opens the daily from the HUD and waits for its board.
    void OpenDaily() {
        Json pressed = Send("press dailyButton");
        ASSERT_TRUE(IsOk(pressed)) << pressed.Dump();
        // Until "daily" is filled in, the level's board may still be on screen and would satisfy
        // Ready, so this loop has to come before WaitUntilReady.
        for (int tries = 0; tries < 200 && State().Find("daily")->IsNull(); ++tries) {
            Send("frames 1");
        }
        WaitUntilReady();
    }

    // Plays a shortest solution of the board as it stands and waits for the solved screen.
    int SolveDaily() {
        // Solves the board as the game reports it, not the generated puzzle, so the flask numbers
        // in the solution can be tapped as they are.
        SolveResult result = LevelSolver().Solve(StateBoard(State()));
        EXPECT_EQ(result.status, SolveResult::Status::Solvable);
        for (const LevelMove& move : result.solution) {
            Send("tap flask " + std::to_string(move.from));
            Send("tap flask " + std::to_string(move.to));
            Send("wait 0.7");
        }
        WaitForScreen("Daily");
        // This is the solver's count, not the game's, which lets callers check the game's own
        // numbers against it.
        return result.moves;
    }

    // Reads the preference file through a store of its own, closed again on return. A key that is
    // not there gives nullopt.
    std::optional<std::string> Stored(const std::string& key) {
        auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
        EXPECT_TRUE(store);
        return store ? store->Get(key) : std::nullopt;
    }

    // Once both pointers are reset a test may call Start again on the same folder, as the streak
    // test does to pass from one day to the next.
    void Stop() {
        ASSERT_TRUE(IsOk(Send("quit")));
        session.reset();
        host.reset();
    }
};

TEST_F(DailyProtocol, TheDailyIsPlayedLikeALevelAndLeavesTheProgressAlone) {
    SavePlayer(R"({"level":3,"currency":{"money":40,"lastMoney":40},"giftPercents":0.25})");
    today = "2027-01-04";
    Start();
    Send("frames 2");
    WaitUntilReady();
    Json level = State();
    EXPECT_TRUE(level.Find("daily")->IsNull());
    ASSERT_TRUE(HasName(*level.Find("buttons"), "dailyButton")) << level.Dump();
    EXPECT_FALSE(HasName(*level.Find("buttons"), "levelsButton"));
    // Kept to compare with the board shown after the daily is left.
    const Board levelBoard = StateBoard(level);

    OpenDaily();
    const std::optional<DailyPuzzle::Puzzle> puzzle =
        DailyPuzzle::Make(CalendarDate::Parse("2027-01-04").value());
    ASSERT_TRUE(puzzle);
    Json daily = State();
    // Only the screen's side is relabelled, so the generated puzzle must already name its letters
    // in order of first appearance.
    EXPECT_EQ(Relabelled(StateBoard(daily)), puzzle->puzzles);
    // Comparing the dumped text pins the order of the keys as well as their values. The streak is
    // 0 because this folder holds no daily record yet.
    EXPECT_EQ(daily.Find("daily")->Dump(), R"({"date":"2027-01-04","moves":0,"fewest":)" +
                                               std::to_string(puzzle->moves) +
                                               R"(,"streak":0,"solved":false,"shared":null})");
    EXPECT_EQ(*daily.Find("texts")->Find("levelText"), Json::String("Daily"));
    // The label reads "Daily" while the level number stays that of the saved player.
    EXPECT_EQ(*daily.Find("level"), Json::Int(3));
    EXPECT_TRUE(HasName(*daily.Find("buttons"), "levelsButton"));
    EXPECT_FALSE(HasName(*daily.Find("buttons"), "dailyButton"));
    for (const char* button : {"restartButton", "undoButton", "hintButton", "bonusFlaskButton"}) {
        EXPECT_TRUE(HasName(*daily.Find("buttons"), button)) << button;
    }

    // A move, taken back by undo and counted in the moves only while it stands; a restart
    // starts the daily again, not the level.
    const LevelMove first = LevelSolver().Solve(StateBoard(daily)).solution.at(0);
    Send("tap flask " + std::to_string(first.from));
    Send("tap flask " + std::to_string(first.to));
    Send("wait 0.7");
    EXPECT_EQ(*State().Find("daily")->Find("moves"), Json::Int(1));
    ASSERT_TRUE(IsOk(Send("press undoButton")));
    Send("wait 0.7");
    EXPECT_EQ(*State().Find("daily")->Find("moves"), Json::Int(0));
    ASSERT_TRUE(IsOk(Send("press restartButton")));
    // Ready would also accept the board from before the restart, so a few frames run first.
    Send("frames 3");
    WaitUntilReady();
    EXPECT_EQ(Relabelled(StateBoard(State())), puzzle->puzzles);
    EXPECT_FALSE(State().Find("daily")->IsNull());

    const int moves = SolveDaily();
    // The solution is a shortest one and was played from a restarted board, so its length must
    // equal the puzzle's own count.
    EXPECT_EQ(moves, puzzle->moves);
    Json solved = State();
    const std::string fewest = std::to_string(puzzle->moves);
    // The move undone before the restart must not show here: both numbers in the text are the
    // same.
    EXPECT_EQ(*solved.Find("texts")->Find("dailyMovesText"),
              Json::String(std::to_string(moves) + " moves (fewest " + fewest + ")"));
    EXPECT_EQ(*solved.Find("texts")->Find("dailyStreakText"), Json::String("Streak: 1 day"));
    EXPECT_EQ(*solved.Find("daily")->Find("solved"), Json::Bool(true));
    EXPECT_EQ(*solved.Find("daily")->Find("streak"), Json::Int(1));
    EXPECT_EQ(*solved.Find("money"), Json::Int(40));
    EXPECT_EQ(*solved.Find("level"), Json::Int(3));

    ASSERT_TRUE(IsOk(Send("press shareButton")));
    Json shared = State();
    // The shared text carries the streak with this solve already counted, hence 1 and not 0.
    EXPECT_EQ(*shared.Find("daily")->Find("shared"),
              Json::String("flasksort daily 2027-01-04: " + std::to_string(moves) +
                           " moves (fewest " + fewest + "), streak 1"));
    EXPECT_NE(shared.Find("texts")->Find("dailySharedText"), nullptr);

    ASSERT_TRUE(IsOk(Send("press backToLevelsButton")));
    Send("frames 3");
    WaitUntilReady();
    Json back = State();
    EXPECT_TRUE(back.Find("daily")->IsNull());
    // The saved level counts from zero, so level 3 is shown as "Level 4".
    EXPECT_EQ(*back.Find("texts")->Find("levelText"), Json::String("Level 4"));
    // Both sides are relabelled, since the level may come back with its colours shuffled
    // differently.
    EXPECT_EQ(Relabelled(StateBoard(back)), Relabelled(levelBoard));
    EXPECT_EQ(*back.Find("money"), Json::Int(40));
    // The game has to end before its preferences and analytics are read below.
    Stop();

    // The progress reads as it did; the daily has a key of its own.
    const Json progress = Json::Parse(Stored("saveKey").value_or("")).value_or(Json());
    // A missing or unparsable record becomes a default Json and stops the test here, before the
    // lookups below dereference what they find.
    ASSERT_TRUE(progress.IsObject());
    EXPECT_EQ(*progress.Find("level"), Json::Int(3));
    EXPECT_EQ(progress.Find("currency")->Dump(), R"({"money":40,"lastMoney":40})");
    EXPECT_EQ(*progress.Find("giftPercents"), Json::Float(0.25));
    EXPECT_EQ(Stored("daily").value_or(""),
              R"({"best":{"2027-01-04":)" + std::to_string(moves) + R"(},"streak":1})");
    std::vector<std::string> dailyEvents;
    for (const std::string& line : apptest::ReadLines(dir / "analytics.jsonl")) {
        Json event = apptest::ParseLine(line);
        const std::string name = event.Find("event")->AsString();
        // rfind with position 0 tests for a prefix. level_finish is collected too, so that one
        // sent by mistake would make the list differ.
        if (name.rfind("daily_", 0) == 0 || name == "level_finish") {
            dailyEvents.push_back(name + " " + event.Find("params")->Dump());
        }
    }
    const std::string start = R"(daily_start {"date":"2027-01-04"})";
    EXPECT_EQ(dailyEvents, (std::vector<std::string>{
                               start, start,
                               R"(daily_finish {"date":"2027-01-04","moves":)" +
                                   std::to_string(moves) + R"(,"fewest":)" + fewest + "}"}))
        << "the daily restarted once and solved: no level was finished";
}

// Saved level 1 is shown as "Level 2", one short of the third, so the button is absent and
// pressing it by name must be refused.
TEST_F(DailyProtocol, TheButtonWaitsForTheThirdLevel) {
    SavePlayer(R"({"level":1,"currency":{"money":0,"lastMoney":0}})");
    Start();
    Send("frames 2");
    WaitUntilReady();
    EXPECT_FALSE(HasName(*State().Find("buttons"), "dailyButton"));
    EXPECT_FALSE(IsOk(Send("press dailyButton")));
    EXPECT_TRUE(State().Find("daily")->IsNull());
}

// A streak counts the days solved in a row: one day after another, the same day again, and a
// day left out, each a run of its own with its own --date.
TEST_F(DailyProtocol, TheStreakGrowsDayByDayAndAGapEndsIt) {
    SavePlayer(R"({"level":5,"currency":{"money":0,"lastMoney":0}})");
    struct Day {
        const char* date;
        int streakBefore;
        int streakAfter;
    };
    // The second run on the 5th starts at 2 and stays at 2. The 6th is left out, so on the 7th the
    // streak already reads 0 on opening, before the solve makes it 1.
    for (const Day& day : {Day{"2027-01-04", 0, 1}, Day{"2027-01-05", 1, 2},
                           Day{"2027-01-05", 2, 2}, Day{"2027-01-07", 0, 1}}) {
        SCOPED_TRACE(day.date);
        today = day.date;
        Start();
        Send("frames 2");
        WaitUntilReady();
        OpenDaily();
        EXPECT_EQ(*State().Find("daily")->Find("date"), Json::String(day.date));
        EXPECT_EQ(*State().Find("daily")->Find("streak"), Json::Int(day.streakBefore));
        SolveDaily();
        EXPECT_EQ(*State().Find("daily")->Find("streak"), Json::Int(day.streakAfter));
        Stop();
    }
    const Json stored = Json::Parse(Stored("daily").value_or("")).value_or(Json());
    ASSERT_TRUE(stored.Find("best"));
    // Four runs but three dates: both solves of the 5th share one entry.
    EXPECT_EQ(stored.Find("best")->size(), 3u);
}

// A daily record the game cannot read is kept aside with one line saying so; the progress and
// the settings are untouched, and the next solve starts a new record.
TEST_F(DailyProtocol, ACorruptDailyRecordIsKeptAsideAndTheGamePlaysOn) {
    SavePlayer(R"({"level":3,"currency":{"money":12,"lastMoney":12}})");
    // This is well-formed JSON with a string where a move count belongs, so it is the value that
    // cannot be read, not the syntax.
    const std::string corrupt = R"({"best":{"2027-01-03":"many"}})";
    {
        // The inner block closes this store before the game opens the same file.
        auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
        ASSERT_TRUE(store->Set("daily", corrupt));
    }
    today = "2027-01-04";
    std::vector<engine::RecordingLogSink::Line> errors;
    {
        engine::ScopedLogRecorder log;
        Start();
        Send("frames 2");
        WaitUntilReady();
        // Errors are gathered before the daily is opened, so the complaint must come while the
        // game starts. They are copied because the recorder ends with this block.
        for (const auto& line : log.sink().lines) {
            if (line.level == engine::LogLevel::Error) {
                errors.push_back(line);
            }
        }
        OpenDaily();
        EXPECT_EQ(*State().Find("daily")->Find("streak"), Json::Int(0));
        SolveDaily();
        Stop();
    }
    // Has to stop the test on failure, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    const std::string& message = errors[0].message;
    EXPECT_NE(message.find("\"daily\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"best.2027-01-03\""), std::string::npos) << message;
    const size_t at = message.find("\"daily.unreadable.");
    ASSERT_NE(at, std::string::npos) << message;
    // Cuts the backup's key out from between its quotes. With the opening quote at 10 and the
    // closing one at 30, it takes 19 characters starting at 11.
    const std::string backup = message.substr(at + 1, message.find('"', at + 1) - at - 1);
    EXPECT_EQ(Stored(backup), corrupt);
    const Json progress = Json::Parse(Stored("saveKey").value_or("")).value_or(Json());
    ASSERT_TRUE(progress.IsObject());
    EXPECT_EQ(*progress.Find("level"), Json::Int(3));
    EXPECT_EQ(progress.Find("currency")->Dump(), R"({"money":12,"lastMoney":12})");
    const std::string stored = Stored("daily").value_or("");
    // The new record must begin with the 4th, so the unreadable entry for the 3rd was not carried
    // over.
    EXPECT_EQ(stored.rfind(R"({"best":{"2027-01-04":)", 0), 0u) << stored;
}

// `flasksort daily` prints the day's board as the game makes it, on one JSON line; a date that
// is not a day is refused with one line saying what it should be.
TEST(DailyCommand, PrintsTheDaysPuzzleAndRefusesABadDate) {
    // Runs the binary through a shell and replaces `output` with what it prints. Error output is
    // included only where the arguments redirect it with 2>&1. Returns the exit code, or -1 if the
    // pipe did not open or the program did not exit normally.
    auto run = [](const std::string& arguments, std::string& output) {
        const std::string command = std::string("'") + FLASKSORT_BINARY + "' " + arguments;
        FILE* pipe = ::popen(command.c_str(), "r");
        EXPECT_TRUE(pipe);
        char buffer[4096];
        output.clear();
        for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, got);
        }
        const int status = pipe ? ::pclose(pipe) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    ASSERT_EQ(run("daily --date 2027-01-05", output), 0);
    const std::optional<DailyPuzzle::Puzzle> puzzle =
        DailyPuzzle::Make(CalendarDate::Parse("2027-01-05").value());
    ASSERT_TRUE(puzzle);
    Json flasks = Json::Array();
    for (const std::string& flask : puzzle->puzzles) {
        flasks.Push(Json::String(flask));
    }
    // The whole output is compared, final newline included, so any extra line fails. The letters
    // are expected just as generated, without relabelling.
    EXPECT_EQ(output, R"({"date":"2027-01-05","puzzles":)" + flasks.Dump() + R"(,"moves":)" +
                          std::to_string(puzzle->moves) + "}\n");

    // Today's, without a date: a real day's board.
    ASSERT_EQ(run("daily", output), 0);
    const Json todays = apptest::ParseLine(output);
    ASSERT_TRUE(todays.Find("date"));
    // The date comes from the clock, so the test asks only that it is a real day.
    EXPECT_TRUE(CalendarDate::Parse(todays.Find("date")->AsString()));

    // 2027 is not a leap year, so it has no 29 February. The others are a word, a missing value,
    // and an option the daily command does not take.
    for (const char* bad : {"daily --date 2027-02-29 2>&1", "daily --date tomorrow 2>&1",
                            "daily --date 2>&1", "daily --seed 3 2>&1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(run(bad, output), 2);
        EXPECT_EQ(output.rfind("flasksort: ", 0), 0u) << output;
        EXPECT_EQ(output.find("{"), std::string::npos) << "no puzzle for a bad date";
    }
    // The loop checks only what the four refusals share; this one is run again for its exact
    // advice.
    EXPECT_EQ(run("daily --date 2027-02-29 2>&1", output), 2);
    EXPECT_NE(output.find("--date needs a day written YYYY-MM-DD"), std::string::npos) << output;
}

}  // namespace
