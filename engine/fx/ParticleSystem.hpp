#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/fx/Particle.hpp"

namespace engine {

// A burst of confetti simulated on the CPU. Each time its object becomes active (a pooled copy
// taken again) it throws `burstCount` particles along `axis` from `origin` and lets them fall,
// spin and fade. The burst happens on the first frame after activation, so whoever activated the
// object (a pool) can still place, scale and parent it first. Speeds, sizes and gravity follow
// the object's scale, so a bigger effect is the same shape, only larger.
//
// Particles live in world space: they stay where they were thrown when the object moves on.
// Their storage is allocated once; a frame allocates nothing.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    // Throws a new burst now, replacing any particles still alive.
    void Burst();
    // The live particles, for the renderer.
    const std::vector<Particle>& particles() const { return particles_; }
    bool isPlaying() const { return !particles_.empty() || burstPending_; }

    int burstCount = 60;
    // Where the burst starts, in the object's own space, and how far from it along each of the
    // object's axes a particle may start (none: every particle from the one point).
    glm::vec3 origin{0.0f};
    glm::vec3 originSpread{0.0f};
    // Launch speed range, the direction thrown in (world space) and the half-angle of the cone
    // around it.
    glm::vec2 speed{4.0f, 8.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 40.0f;
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};
    // Air resistance: the share of velocity lost per second, so flakes drift down slowly.
    float drag = 1.8f;
    glm::vec2 lifetime{1.2f, 1.8f};
    // The last seconds of a particle's life in which it fades out.
    float fadeTime = 0.4f;
    // Edge length range of a flake; its height is 1.6 times its width.
    glm::vec2 size{0.12f, 0.2f};
    // Largest spin in radians per second, either way.
    float maxSpin = 12.0f;
    // The colours a burst picks from, read at each burst: set it to the completed flask's
    // colour, say, before the burst. Empty means white.
    std::vector<glm::vec4> palette{{0.96f, 0.26f, 0.36f, 1.0f},
                                   {1.0f, 0.8f, 0.2f, 1.0f},
                                   {0.3f, 0.8f, 0.45f, 1.0f},
                                   {0.25f, 0.6f, 1.0f, 1.0f},
                                   {0.75f, 0.45f, 0.95f, 1.0f}};

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool burstPending_ = false;
    // The object's scale when the burst was thrown; the flight keeps it.
    float burstScale_ = 1.0f;
};

}  // namespace engine
