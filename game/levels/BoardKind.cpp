/*
 * Sorts a board into one kind by its flasks alone. A partly filled flask settles the matter first,
 * then a buried colour, and the number of empty flasks decides only among the boards left.
 */
#include "game/levels/BoardKind.hpp"

#include <algorithm>
#include <set>

#include "game/levels/LevelRules.hpp"

namespace {

constexpr size_t kCapacity = LevelRules::kFlaskCapacity;

// Some colour has every one of its balls at the bottom of a flask.
bool AnyColourBuried(const Board& board) {
    const auto colours = LevelRules::CountColours(board);
    return std::any_of(colours.begin(), colours.end(), [&](const LevelRules::ColourCount& c) {
        const auto bottoms = std::count_if(board.begin(), board.end(), [&](const std::string& f) {
            return !f.empty() && f.front() == c.colour;
        });
        // A flask has one bottom, so the counts match only when each ball of the colour lies
        // lowest in its own flask: four balls take four flasks.
        return bottoms == c.count;
    });
}

}  // namespace

namespace BoardKinds {

std::string_view Name(BoardKind kind) {
    switch (kind) {
        case BoardKind::Full:
            return "full";
        case BoardKind::OneSpare:
            return "one-spare";
        case BoardKind::ThreeSpare:
            return "three-spare";
        case BoardKind::Buried:
            return "buried";
        case BoardKind::PartlyFilled:
            return "partly-filled";
        case BoardKind::Tight:
            return "tight";
    }
    return "full";
}

BoardKind Of(const Board& board) {
    const auto empty = std::count(board.begin(), board.end(), std::string());
    const bool partial = std::any_of(board.begin(), board.end(), [](const std::string& f) {
        return !f.empty() && f.size() < kCapacity;
    });
    if (partial) {
        const auto colours = LevelRules::CountColours(board).size();
        // Six colours in seven flasks, none empty, are Tight; with one flask empty they are
        // PartlyFilled.
        return empty == 0 && board.size() == colours + 1 ? BoardKind::Tight
                                                         : BoardKind::PartlyFilled;
    }
    // Tested before the empties are counted, or a buried board with two empty flasks would read as
    // Full.
    if (AnyColourBuried(board)) {
        return BoardKind::Buried;
    }
    switch (empty) {
        case 1:
            return BoardKind::OneSpare;
        case 3:
            return BoardKind::ThreeSpare;
        // Two empties end here, and so do none or four.
        default:
            return BoardKind::Full;
    }
}

}  // namespace BoardKinds
