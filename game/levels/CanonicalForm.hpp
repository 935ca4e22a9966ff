#pragma once
#include <string>
#include <vector>

#include "game/levels/Board.hpp"

// A key that two levels share exactly when one is the other with its colours relabelled and its
// flasks in another order, so a catalogue can refuse duplicates. Colours are told apart by
// where their balls lie, refined by the flasks they share until nothing more splits; colours
// still alike after that are set apart one at a time, keeping the smallest key
// (individualisation and refinement, as graph canonical labelling does it).
std::string CanonicalForm(const Board& board);
