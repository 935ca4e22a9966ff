#pragma once
#include <functional>

#include "app/host/CommandLine.hpp"

// `flasksort bot --levels N`: plays N levels from the save in --data-dir through the real game,
// by the same protocol a QA script uses: the solver's moves as flask taps, the reward screens
// through their buttons. Without --data-dir it plays from a new save in a temporary folder of
// its own, never the player's, and removes it afterwards (unless --keep-data). Prints a line per
// level and a summary; exits non-zero when the game gets stuck, the saved record does not read
// back as played, or `endRequest` (a signal) stops it first.
int RunBot(const CommandLine& options, const std::function<const char*()>& endRequest = {});
