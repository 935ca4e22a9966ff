#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/Hint.hpp"

namespace sdk {
class SimulatedRewardedVideoSdk;
}

// Adds the game as a player sees it to a protocol answer: `state` (game-state name), `level`
// (the stored 0-based level number) and `shownLevel` (the 1-based one the caption shows),
// `money`, `flasks` (colour index of each ball, bottom to top), `finished`, `selected` (flask
// index or null), `history` (moves that undo can take back), `busy`, `hint` (the hint on the
// board: `from`, `to` and `optimal`, or null), `stuck` (the board has no way out), `screens` (open
// state screens), `buttons` (visible buttons: name, interactable), `texts` (visible texts by object
// name), `video` (the simulated ad on screen) and `settings` (`sound`, `vibration`, `symbols`).
// What has no source yet (no board before the first frame, no state machine during a reload) is
// null or empty.
void ReportState(engine::Json& answer, const sdk::SimulatedRewardedVideoSdk* ads);

// The board of a `state` answer, the form the solver takes.
Board StateBoard(const engine::Json& state);

// A hint as JSON: `verdict` ("move", "solved" or "lost"); for a move also `from` and `to` (flask
// indexes), `optimal` (it begins a proven shortest solution) and `movesLeft` (of the solution it
// begins, -1 when none was found in time).
engine::Json ReportHint(const Hint& hint);
