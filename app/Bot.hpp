#pragma once
#include "app/CommandLine.hpp"

// `flasksort bot --levels N`: plays N levels from the current save through the real game, by
// the same protocol a QA script uses: the solver's moves as flask taps, the reward screens
// through their buttons. Prints a line per level and a summary; exits non-zero when the game
// gets stuck or the saved record does not read back as played.
int RunBot(const CommandLine& options);
