#pragma once
#include <memory>
#include <vector>

#include "game/scene/ScenePart.hpp"

// Every feature part of the game scene, in the order they are built.
std::vector<std::unique_ptr<ScenePart>> MakeSceneParts();
