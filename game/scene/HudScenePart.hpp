#pragma once
#include "game/scene/ScenePart.hpp"

namespace engine {
struct Sprite;
class Transform;
}  // namespace engine
class UndoSystem;

// The level's HUD (GameUIScreen: the caption, the money, and the button rows along the bottom
// edge) and the tutorial overlay above it (TutorialUIScreen). The buttons stand in two rows laid
// out by HorizontalLayoutGroup, one from each bottom corner, so a button is added to a row
// without placing the others again.
class HudScenePart : public ScenePart {
public:
    // The undo badge starts at the undos a level allows, which are UndoSystem's values.
    explicit HudScenePart(const UndoSystem& undo) : undo_(undo) {}

    // The HUD's own look is code; its systems' values are read with the in-game state's systems.
    void ReadValues(SceneValues&) override {}
    void Build(SceneBuildContext& context) override;

private:
    void BuildHud(SceneBuildContext& context);
    static void BuildTutorial(engine::Transform* canvas, const engine::Sprite* card);

    const UndoSystem& undo_;
};
