#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "framework/GameSystem.hpp"
#include "game/configs/VisualsConfig.hpp"

class FlaskComponent;
namespace engine {
class MeshRenderer;
}  // namespace engine

// Paints the board from the selected skins: balls (with colours shuffled per load above the
// first levels), flask bottoms, plane and background; again on every skin selection.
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

    // Painting a skin preview (shop, gifts): children are balls of colour 0, 1, ...
    static void PaintPreview(engine::GameObject* preview, const VisualsConfig* skin);
    // Paints one ball as palette entry `index` of a ball skin; an index the skin lacks paints
    // nothing.
    static void PaintBall(engine::MeshRenderer* renderer, const VisualsConfig& skin, int index);

    // Set with the scene.
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 0.35f};
    // The fewest palette entries a level's colours are shuffled over (more when it has more
    // colours).
    int minColors = 7;
    int noShuffleLevels = 2;

private:
    const VisualsConfig* ballVisualsConfig = nullptr;
};
