#pragma once
#include <string>
#include <vector>

// What a player who cannot see the screen is told as the game goes, in the words a sighted
// player would use for what they see: the page hands it to its live region for the screen
// reader; the other platforms keep the latest (the protocol's `state` shows them). Flasks are
// counted from 1, as players count, in board order; balls are named by their colour in the
// selected ball skin, top ball first, since the top one is the one that moves.
namespace Announcer {

void Say(const std::string& text);

// The name of colour slot `slot` in the selected ball skin ("red"); "colour N" (from 1) when the
// skin names none.
std::string ColourName(int slot);
// Flask `index` of the board as a player counts it: "3" for index 2.
std::string FlaskNumber(size_t index);
// A flask's balls, given bottom first, told top first: "red, red, blue"; "empty" for none.
std::string TopFirst(const std::vector<int>& slots);
// "Flask 3: red, red, blue." for flask `index` holding `slots` (bottom first).
std::string FlaskText(size_t index, const std::vector<int>& slots);

}  // namespace Announcer
