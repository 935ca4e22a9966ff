#pragma once
#include "game/scene/ScenePart.hpp"

// The daily puzzle's screen (DailyUIScreen), opened over the board when a daily is solved: a
// dimmed board, a panel with the result and the streak, Share and the way back to the levels.
class DailyScenePart : public ScenePart {
public:
    // The screen's look is code; it has no editor values.
    void ReadValues(SceneValues&) override {}
    void Build(SceneBuildContext& context) override;
};
