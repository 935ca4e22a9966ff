#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.hpp"

// One authored level: a string per flask, bottom ball first, one character per ball.
class LevelConfig : public engine::Asset {
public:
    using engine::Asset::Asset;
    LevelConfig(std::string name, std::vector<std::string> flasks)
        : engine::Asset(std::move(name)), puzzles(std::move(flasks)) {}

    const std::vector<std::string>& Puzzles() const { return puzzles; }

    std::vector<std::string> puzzles;
};
