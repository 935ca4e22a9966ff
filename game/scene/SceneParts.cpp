#include "game/scene/SceneParts.hpp"

std::vector<std::unique_ptr<ScenePart>> MakeSceneParts() {
    std::vector<std::unique_ptr<ScenePart>> parts;
    return parts;
}
