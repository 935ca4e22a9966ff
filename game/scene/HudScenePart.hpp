#pragma once
#include "game/scene/ScenePart.hpp"

namespace engine {
class GameObject;
struct Sprite;
class Transform;
}  // namespace engine
class GameAssets;
class GameUIScreen;
class HintSystem;
class UndoSystem;

// The level's HUD (GameUIScreen: the settings gear, the caption and the money along the top, the
// dock with its row of buttons along the bottom) and the tutorial overlay above it
// (TutorialUIScreen). The row is laid out by HorizontalLayoutGroup, its buttons spread evenly
// across the screen's width, so a button is added to it without placing the others again; the
// dock meets the board's edge (HudDockSystem).
class HudScenePart : public ScenePart {
public:
    // The undo badge starts at the undos a level allows, which are UndoSystem's values; the
    // hint's values, which the HUD reads, go to the hint that the in-game state makes.
    HudScenePart(const UndoSystem& undo, HintSystem& hint) : undo_(undo), hint_(hint) {}

    // The HUD's own look is code; the hint's values are read here, the other systems' with the
    // in-game state's.
    void ReadValues(SceneValues& values) override;
    std::string Check() const override;
    void Build(SceneBuildContext& context) override;

private:
    void BuildHud(SceneBuildContext& context);
    static void BuildTutorial(engine::Transform* canvas, const engine::Sprite* card);
    static engine::GameObject* BuildDeadEndNotice(GameUIScreen* hud, engine::Transform* root,
                                                  const GameAssets& assets);

    const UndoSystem& undo_;
    HintSystem& hint_;
};
