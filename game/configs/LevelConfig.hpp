#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Asset.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/Fingerprint.hpp"

// One authored level: the board it starts with, and whether that board is proven winnable.
class LevelConfig : public engine::Asset {
public:
    using engine::Asset::Asset;
    LevelConfig(std::string name, Board flasks)
        : engine::Asset(std::move(name)), puzzles(std::move(flasks)) {}

    const Board& Puzzles() const { return puzzles; }

    // Takes the board as it stands now as proven winnable: the catalogue does, for the levels it
    // ships with a proof. The proof holds for that board only; another one written over it
    // later is not proven.
    void ProveWinnable() {
        proven_ = true;
        provenBoard_ = Fingerprint::Of(puzzles);
    }
    bool ProvenWinnable() const { return proven_ && provenBoard_ == Fingerprint::Of(puzzles); }

    Board puzzles;

private:
    bool proven_ = false;
    uint64_t provenBoard_ = 0;
};
