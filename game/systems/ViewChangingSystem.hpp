#pragma once
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "framework/GameSystem.hpp"

// Picks the view for the level (normal, or the one for large levels), makes its camera the game
// camera and creates the background.
class ViewChangingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void SwitchView(int variant);

    // Set with the scene.
    std::vector<engine::Camera*> cameras;
    int countTillNextVariant = 8;
    engine::GameObject* backgroundTemplate = nullptr;
    engine::Transform* backgroundHolder = nullptr;
};
