#include "game/scene/SceneParts.hpp"

#include "game/scene/RewardScenePart.hpp"
#include "game/scene/ShopScenePart.hpp"

std::vector<std::unique_ptr<ScenePart>> MakeSceneParts() {
    std::vector<std::unique_ptr<ScenePart>> parts;
    parts.push_back(std::make_unique<ShopScenePart>());
    parts.push_back(std::make_unique<RewardScenePart>());
    return parts;
}
