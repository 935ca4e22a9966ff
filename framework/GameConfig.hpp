#pragma once
#include <vector>

#include "framework/ConfigAsset.hpp"

class LevelConfig;

namespace Zolvan {

// The level catalogue: every authored level in play order (element i is played at level i).
// The framework hands it to every system but knows nothing of the level format, so the author's
// maintenance operations are defined with the level type, in game/configs.
class GameConfig : public ConfigAsset {
public:
    using ConfigAsset::ConfigAsset;

    const std::vector<LevelConfig*>& Levels() const { return levels; }

    // Rebuilds `levels` from `all`, ordered by the first number in each level's name.
    void Find(const std::vector<LevelConfig*>& all);
    // Validates every level and writes the findings to the log; an empty catalogue is reported
    // as having no levels.
    void Check() const;

    std::vector<LevelConfig*> levels;
};

}  // namespace Zolvan
