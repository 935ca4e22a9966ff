/*
 * Emits one burst of particles each time the component is enabled, then moves, tumbles and fades
 * them until they expire. OnEnable only arms burstPending_; the first Update calls Burst and
 * returns, and later ones call Simulate with the world's frame time. Burst makes the random
 * choices for a particle's whole life, so Simulate draws nothing from the shared generator.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(burstCount, 0)));
}

void ParticleSystem::OnEnable() {
    particles_.clear();
    burstPending_ = true;
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    burstPending_ = false;
}

void ParticleSystem::Update() {
    if (burstPending_) {
        Burst();
        return;
    }
    Simulate(World::Current().time().deltaTime);
    if (!particles_.empty()) {
        World::Current().MarkFrameChanged();
    }
}

void ParticleSystem::Burst() {
    burstPending_ = false;
    particles_.clear();
    int count = std::max(burstCount, 0);
    // Only when the count was raised since the last burst; never in a steady frame.
    particles_.reserve(static_cast<size_t>(count));
    Random& random = World::Current().random();
    glm::vec3 lossy = transform()->lossyScale();
    // The largest axis stands for a non-uniform or mirrored scale: (1, -3, 2) gives 3. burstScale_
    // keeps it, so gravity matches the burst even if the object is rescaled later.
    float scale = std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)});
    burstScale_ = scale;
    float spread = glm::radians(spreadDegrees);
    // Two directions across the axis; for world up they are x and z.
    glm::vec3 along = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 across = glm::cross(along, glm::vec3(0.0f, 0.0f, 1.0f));
    // For an axis along z the cross product vanishes and can't be normalised; x is perpendicular
    // to it.
    across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 third = glm::cross(across, along);
    const bool spreadOut = originSpread != glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        glm::vec3 from = origin;
        if (spreadOut) {
            from += originSpread * glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                             random.Range(-1.0f, 1.0f));
        }
        p.position = transform()->TransformPoint(from);
        // Even over the cone's cap: cos of the polar angle uniform between cos(spread) and 1.
        float cosPolar = random.Range(std::cos(spread), 1.0f);
        // The clamp guards against rounding just below zero. With a 60 degree spread cosPolar lies
        // between 0.5 and 1; a draw of 0.75 gives a sine of about 0.66.
        float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
        float azimuth = random.Range(0.0f, glm::two_pi<float>());
        glm::vec3 direction =
            along * cosPolar + (across * std::cos(azimuth) + third * std::sin(azimuth)) * sinPolar;
        p.velocity = direction * random.Range(speed.x, speed.y) * scale;
        float width = random.Range(size.x, size.y) * scale;
        p.baseSize = {width, width * 1.6f};
        p.size = p.baseSize;
        p.rotation = random.Range(0.0f, glm::two_pi<float>());
        p.spin = random.Range(-maxSpin, maxSpin);
        p.flutter = random.Range(0.0f, glm::two_pi<float>());
        p.flutterSpeed = random.Range(6.0f, 14.0f);
        p.lifetime = random.Range(lifetime.x, lifetime.y);
        p.color =
            palette.empty()
                ? glm::vec4(1.0f)
                : palette[static_cast<size_t>(random.Range(0, static_cast<int>(palette.size())))];
        // Simulate works the alpha out from this value at each step, so the fading doesn't
        // compound.
        p.baseAlpha = p.color.a;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (particles_.empty() || dt <= 0.0f) {
        return;
    }
    glm::vec3 fall = gravity * burstScale_ * dt;
    // Implicit damping: stable at any frame length, unlike v -= drag * v * dt.
    float keep = 1.0f / (1.0f + drag * dt);
    // Survivors are packed to the front in order; live never passes i, so no unread particle is
    // overwritten.
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.flutter += p.flutterSpeed * dt;
        p.size = {p.baseSize.x, p.baseSize.y * std::abs(std::cos(p.flutter))};
        float left = p.lifetime - p.age;
        // With a fadeTime of 0.5 and 0.2 left to live, the alpha is 0.4 of baseAlpha. A fadeTime
        // of zero skips the division and keeps it full.
        p.color.a = p.baseAlpha * (fadeTime > 0.0f ? std::min(1.0f, left / fadeTime) : 1.0f);
        particles_[live++] = p;
    }
    particles_.resize(live);
}

}  // namespace engine
