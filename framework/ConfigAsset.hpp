#pragma once
#include <string>

#include "engine/core/Asset.hpp"
#include "framework/Injectable.hpp"

namespace Zolvan {

// A configuration asset that systems receive by injection (the level catalogue, movement
// timings, skins, coin ranges).
class ConfigAsset : public engine::Asset, public Injectable {
public:
    ConfigAsset() = default;
    explicit ConfigAsset(std::string name) : engine::Asset(std::move(name)) {}
};

}  // namespace Zolvan
