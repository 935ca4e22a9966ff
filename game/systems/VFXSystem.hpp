#pragma once
#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

class FlaskComponent;

// Puts a pooled confetti effect on every flask that becomes complete, unless the player wants
// less motion.
class VFXSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void SpawnEffect(FlaskComponent* flask, int index, bool finished);

    // Set with the scene.
    engine::GameObject* template_ = nullptr;
    float confettiScale = 1.0f;
};
