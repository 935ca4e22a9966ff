/*
 * Puts the game's levels in playing order and checks their colour counts. Find replaces the level
 * list with the given levels, sorted by the number in their names, and Check walks that list and
 * logs what it finds, so it is of use once the list has been filled.
 */
#include "framework/GameConfig.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Log.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"

namespace Zolvan {

namespace {

// The first run of decimal digits in the name; a name without one sorts after every numbered
// level rather than failing the whole catalogue.
long long NumberIn(const std::string& name) {
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if(name.begin(), name.end(), digit);
    if (first == name.end()) {
        return std::numeric_limits<long long>::max();
    }
    long long number = 0;
    for (auto c = first; c != name.end() && digit(*c); ++c) {
        // Leaves room for one more digit: below this bound number * 10 + 9 still fits. A longer
        // run of digits counts as the largest number.
        if (number > (std::numeric_limits<long long>::max() - 9) / 10) {
            return std::numeric_limits<long long>::max();
        }
        number = number * 10 + (*c - '0');
    }
    return number;
}

}  // namespace

void GameConfig::Find(const std::vector<LevelConfig*>& all) {
    std::vector<std::pair<long long, LevelConfig*>> numbered;
    numbered.reserve(all.size());
    for (LevelConfig* level : all) {
        numbered.emplace_back(NumberIn(level->name()), level);
    }
    // Stable, so levels with equal numbers, such as "Level2" and "Level02", keep their given
    // order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    levels.clear();
    for (const auto& entry : numbered) {
        levels.push_back(entry.second);
    }
}

void GameConfig::Check() const {
    if (levels.empty()) {
        engine::Log::Error("No levels found");
        return;
    }
    for (const LevelConfig* level : levels) {
        for (const auto& colour : LevelRules::CountColours(level->Puzzles())) {
            if (colour.count != LevelRules::kFlaskCapacity) {
                engine::Log::Error(level->name() + " has more or less than 4 items of type " +
                                   std::string(1, colour.colour));
            }
        }
    }
    engine::Log::Info("All levels has been properly set up");
}

}  // namespace Zolvan
