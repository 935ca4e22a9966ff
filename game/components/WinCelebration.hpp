#pragma once
#include "engine/core/Component.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

// What a won level shows over the board, on the object the win switches on in front of the game
// camera: a burst of golden rays and light from the middle of the screen that turns and fades,
// and confetti across the whole screen, thrown up from both lower corners and showered down
// from the top edge.
//
// It is laid out in the camera's view each time it is switched on, from the camera's field of
// view and the screen's shape, so it fills any phone and either game camera. The flakes are the
// engine's particles (their storage allocated once), the light two sprites switched off once
// faded: 130 small quads for three seconds, two large ones for the first second and a half.
class WinCelebration : public engine::Cloneable<WinCelebration> {
public:
    void OnCloned(const engine::CloneMap& map) override;

    engine::ParticleSystem* leftCannon = nullptr;
    engine::ParticleSystem* rightCannon = nullptr;
    engine::ParticleSystem* shower = nullptr;
    engine::SpriteRenderer* rays = nullptr;
    engine::SpriteRenderer* light = nullptr;
    // Seconds the burst lasts, the screen heights it grows to, and its alpha at the start.
    float burstTime = 1.4f;
    float burstSize = 1.2f;
    float burstAlpha = 0.9f;
    // How fast the rays turn, in degrees a second.
    float raysTurn = 30.0f;
    // How far from the screen's upright the cannons aim, towards the middle.
    float cannonLeanDegrees = 15.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show(float t);

    float age_ = 0.0f;
    // The view's half height where the celebration stands, in world units.
    float halfHeight_ = 1.0f;
};
