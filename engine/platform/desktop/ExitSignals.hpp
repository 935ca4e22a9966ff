#pragma once

namespace engine {

// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) end the game as closing its window
// does, saving what the player has, instead of killing it mid-way. The handler only notes the
// signal; the game's loop sees it between frames and leaves through its usual exit. A second
// signal while that exit runs ends the process at once, as it would have without the handler.
//
// Blocking reads of standard input end too: the handler puts /dev/null in its place, so a read
// begun or about to begin sees the end of the input rather than waiting for a line.
void CatchExitSignals();

// The signal that asked the process to end, or 0 while none has.
int ExitSignal();

// "SIGINT", "SIGTERM" or "SIGHUP" ("a signal" for any other).
const char* ExitSignalName(int signal);

}  // namespace engine
