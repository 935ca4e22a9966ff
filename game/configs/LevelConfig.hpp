#pragma once
#include <string>
#include <utility>

#include "engine/core/Asset.hpp"
#include "game/levels/Board.hpp"

// One authored level: the board it starts with.
class LevelConfig : public engine::Asset {
public:
    using engine::Asset::Asset;
    LevelConfig(std::string name, Board flasks)
        : engine::Asset(std::move(name)), puzzles(std::move(flasks)) {}

    const Board& Puzzles() const { return puzzles; }

    Board puzzles;
};
