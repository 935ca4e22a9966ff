/*
 * Gives tween tests a live world to tick in fixed steps, a way to make a positioned object in it,
 * and a per-axis vector comparison with a tolerance.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace enginetest {

// Steps are powers of two so that elapsed times add up exactly.
constexpr float kQuarter = 0.25f;

class TweenFixture : public testing::Test {
protected:
    // Ticks until the summed steps reach seconds, so Run(0.3f) makes two quarter steps and ends at
    // 0.5, and Run(0.0f) makes none.
    void Run(float seconds, float step = kQuarter) {
        for (float t = 0.0f; t < seconds; t += step) {
            world.Tick(step);
        }
    }
    engine::Transform* NewObject(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
        engine::Transform* transform = engine::GameObject::Create(name)->transform();
        transform->SetPosition(position);
        return transform;
    }

    engine::World world;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace enginetest
