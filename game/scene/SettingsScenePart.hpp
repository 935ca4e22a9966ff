#pragma once
#include "game/scene/ScenePart.hpp"

// The settings screen (SettingsUIScreen), opened on top of the level by the HUD's gear: a dimmed
// board, a panel with a switch per setting, a row of balls showing the colour symbols, and a close
// badge.
class SettingsScenePart : public ScenePart {
public:
    // The screen's look is code; it has no editor values.
    void ReadValues(SceneValues&) override {}
    void Build(SceneBuildContext& context) override;
};
