/*
 * Creates the six feature parts of the game scene and hands their ownership to the caller in one
 * vector, whose order is the build order.
 */
#include "game/scene/SceneParts.hpp"

#include "game/scene/DailyScenePart.hpp"
#include "game/scene/GameScenePrototypes.hpp"
#include "game/scene/HudScenePart.hpp"
#include "game/scene/RewardScenePart.hpp"
#include "game/scene/SettingsScenePart.hpp"
#include "game/scene/ShopScenePart.hpp"
#include "game/scene/SymbolsOfferScenePart.hpp"

std::vector<std::unique_ptr<ScenePart>> MakeSceneParts(GameScenePrototypes& prototypes) {
    std::vector<std::unique_ptr<ScenePart>> parts;
    // Undo and hint go to the HUD part alone; the others are default-constructed.
    parts.push_back(std::make_unique<HudScenePart>(prototypes.undo, prototypes.hint));
    parts.push_back(std::make_unique<SymbolsOfferScenePart>());
    parts.push_back(std::make_unique<SettingsScenePart>());
    parts.push_back(std::make_unique<DailyScenePart>());
    parts.push_back(std::make_unique<ShopScenePart>());
    parts.push_back(std::make_unique<RewardScenePart>());
    return parts;
}
