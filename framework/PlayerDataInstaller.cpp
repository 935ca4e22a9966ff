/*
 * Loads the player's record from the save store, defaulting to fresh progress.
 */
#include "framework/PlayerDataInstaller.hpp"

#include "framework/SaveExtension.hpp"

namespace Zolvan {

PlayerData PlayerDataInstaller::InstallData(const std::string& saveKey) {
    return SaveExtension::Load<PlayerData>(saveKey, PlayerData{});
}

}  // namespace Zolvan
