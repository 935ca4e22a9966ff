#pragma once
#include <memory>
#include <vector>

#include "game/scene/ScenePart.hpp"

struct GameScenePrototypes;

// Every feature part of the game scene, in the order they are built (and their screens drawn):
// the HUD first, under every other screen, and the settings right above it. A part that reads
// values of an in-game system (the HUD, the hint's) reads them into `prototypes`.
std::vector<std::unique_ptr<ScenePart>> MakeSceneParts(GameScenePrototypes& prototypes);
