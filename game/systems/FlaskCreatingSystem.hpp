#pragma once
#include <array>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

class FlaskComponent;

// Creates one flask per flask of the level's board (and one more for each granted bonus flask).
class FlaskCreatingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                            public Zolvan::IIniting {
public:
    void OnInit() override;
    void HandleFlasks();
    void CreateFlask();
    void ChangeMaterialProperties(FlaskComponent* flask, int index);

    // Set with the scene.
    engine::GameObject* template_ = nullptr;
    int flaskCapacity = 4;
    std::array<float, 2> shines{0.0f, 1.0f};
    std::array<float, 2> reflection{0.71f, 1.85f};
    std::array<float, 2> saturation{0.8f, 0.6f};
};
