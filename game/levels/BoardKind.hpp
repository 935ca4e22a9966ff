#pragma once
#include <string_view>

#include "game/levels/Board.hpp"

// The shapes of board the catalogue mixes, told apart by the board alone so that a level reads
// as the same kind wherever it is measured.
enum class BoardKind {
    // Every flask full or empty, two of them empty: the plain board.
    Full,
    // Full flasks and a single empty one: little room, every move counts.
    OneSpare,
    // Full flasks and three empty ones, with more colours to fill the board.
    ThreeSpare,
    // A colour's balls all at the bottoms of full flasks: it is the last one freed.
    Buried,
    // The balls spread over more flasks than they fill, one of them empty.
    PartlyFilled,
    // The balls spread over one flask more than they fill and no flask empty: few colours, and
    // the only room is what the spread leaves.
    Tight,
};

namespace BoardKinds {

// The kind's name in the tools' tables: "full", "one-spare", "three-spare", "buried",
// "partly-filled", "tight".
std::string_view Name(BoardKind kind);
// The kind `board` is. Boards of none of the shapes above (the tutorial's few) read as Full.
BoardKind Of(const Board& board);

}  // namespace BoardKinds
