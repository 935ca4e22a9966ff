#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "framework/PlayerData.hpp"

namespace Zolvan {

class PlayerDataInstaller : public engine::Component {
public:
    // The stored record under `saveKey`, or a new one. Nothing is written here.
    PlayerData InstallData(const std::string& saveKey);
};

}  // namespace Zolvan
