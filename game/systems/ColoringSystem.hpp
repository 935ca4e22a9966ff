#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "framework/GameSystem.hpp"
#include "game/configs/VisualsConfig.hpp"

class FlaskComponent;

// Paints the board from the selected skins: balls (with colours shuffled per load above the
// first levels, and each colour's symbol while the player wants them), flask bottoms, plane and
// background; again on every skin selection, and the balls again when symbols are switched.
class ColoringSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void SwitchVisual();
    void HandleIDs();
    void ChangeBallIds(const std::vector<int>& randomIds);
    void HandleFlasks();
    void ColorBalls(FlaskComponent* flask);
    void ColorFlask(FlaskComponent* flask, int index, bool finished);
    void ColorPlane();
    void ColorBackground();
    void OnSkinSelectedAdapter(VisualType type, const std::string& id);

    // Set with the scene.
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 0.35f};
    // The fewest palette entries a level's colours are shuffled over (more when it has more
    // colours).
    int minColors = 7;
    int noShuffleLevels = 2;

private:
    const VisualsConfig* ballVisualsConfig = nullptr;
};
