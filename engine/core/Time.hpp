#pragma once
#include <cstdint>

namespace engine {

// Frame time of the world. Scaled values follow timeScale; unscaled ones do not.
struct Time {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;  // scaled seconds since the world started
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;

    void Advance(float dt) {
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTime += dt;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
