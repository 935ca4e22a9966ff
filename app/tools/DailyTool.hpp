#pragma once
#include <optional>
#include <string>

// `flasksort daily [--date YYYY-MM-DD]`: prints the day's puzzle (today's, on the local calendar,
// unless a date is given) as one JSON line, {"date": ..., "puzzles": [...], "moves": N}: the
// board as a level file writes it, and its proven fewest moves. Returns the exit status: 0, or 1
// when no board could be made.
int RunDailyTool(const std::optional<std::string>& date);
