#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "game/configs/SFXGroup.hpp"

// The sound groups, one per action type.
class SFXConfig : public engine::Asset {
public:
    using engine::Asset::Asset;
    const std::vector<SFXGroup>& Variants() const { return variants; }

    std::vector<SFXGroup> variants;
    // Counts the clips handed to the groups after the load (GameAssets::TakeArrivedClip), so
    // that what plays them knows to look again.
    unsigned revision = 0;
};
