#pragma once
#include <memory>
#include <vector>

#include "game/scene/ScenePart.hpp"

struct GameScenePrototypes;

// Every feature part of the game scene, in the order they are built (and their screens drawn):
// the HUD first, under every other screen, and the settings right above it.
std::vector<std::unique_ptr<ScenePart>> MakeSceneParts(const GameScenePrototypes& prototypes);
