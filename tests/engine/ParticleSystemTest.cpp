#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

constexpr float kStep = 1.0f / 60.0f;

// A confetti effect the way the pool hands it out: a copy of a template, kept inactive until it
// is taken, then placed and scaled by whoever took it before the next frame.
class Confetti : public ::testing::Test {
protected:
    Confetti() {
        GameObject* templ = GameObject::CreateTemplate("Confetti");
        auto* system = templ->AddComponent<ParticleSystem>();
        system->burstCount = 60;
        system->origin = {0.0f, 1.0f, 0.0f};
        effect = engine::Instantiate(templ);
        effect->SetActive(false);
        confetti = effect->GetComponent<ParticleSystem>();
        world.Tick(kStep);
    }

    void Take(glm::vec3 at, float scale = 1.0f) {
        effect->SetActive(true);
        effect->transform()->SetPosition(at);
        effect->transform()->SetLocalScale(glm::vec3(scale));
        world.Tick(kStep);
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Tick(kStep);
        }
    }

    float HighestY() const {
        float y = -1e9f;
        for (const engine::Particle& p : confetti->particles()) {
            y = std::max(y, p.position.y);
        }
        return y;
    }

    engine::World world;
    GameObject* effect = nullptr;
    ParticleSystem* confetti = nullptr;
};

TEST_F(Confetti, BurstsWhereItWasPlacedWhenTaken) {
    EXPECT_TRUE(confetti->particles().empty());
    Take({2.0f, 0.0f, -1.0f});
    ASSERT_EQ(confetti->particles().size(), 60u);
    for (const engine::Particle& p : confetti->particles()) {
        EXPECT_EQ(p.position, glm::vec3(2.0f, 1.0f, -1.0f));
        EXPECT_GT(p.velocity.y, 0.0f);
        EXPECT_EQ(p.color.a, 1.0f);
    }
}

TEST_F(Confetti, RisesThenFallsFadesAndIsGone) {
    Take({0.0f, 0.0f, 0.0f});
    Run(0.2f);
    float peak = HighestY();
    EXPECT_GT(peak, 1.3f);
    Run(0.8f);
    ASSERT_FALSE(confetti->particles().empty());
    EXPECT_LT(HighestY(), peak);
    for (const engine::Particle& p : confetti->particles()) {
        EXPECT_LT(p.velocity.y, 0.0f);
    }
    Run(0.5f);
    bool fading = std::any_of(confetti->particles().begin(), confetti->particles().end(),
                              [](const engine::Particle& p) { return p.color.a < 1.0f; });
    EXPECT_TRUE(fading || confetti->particles().empty());
    // Gone within the pool time, so the pool never takes back a half-finished effect.
    Run(0.5f);
    EXPECT_TRUE(confetti->particles().empty());
    EXPECT_FALSE(confetti->isPlaying());
}

TEST_F(Confetti, RestartsEachTimeThePoolHandsItOutAgain) {
    Take({0.0f, 0.0f, 0.0f});
    Run(0.5f);
    effect->SetActive(false);
    EXPECT_TRUE(confetti->particles().empty());
    Take({5.0f, 0.0f, 0.0f});
    ASSERT_EQ(confetti->particles().size(), 60u);
    for (const engine::Particle& p : confetti->particles()) {
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_EQ(p.position.x, 5.0f);
    }
}

TEST_F(Confetti, StorageIsAllocatedOnceAcrossFramesAndBursts) {
    Take({0.0f, 0.0f, 0.0f});
    const engine::Particle* storage = confetti->particles().data();
    size_t capacity = confetti->particles().capacity();
    for (int burst = 0; burst < 3; ++burst) {
        for (int frame = 0; frame < 150; ++frame) {
            world.Tick(kStep);
            ASSERT_EQ(confetti->particles().capacity(), capacity);
        }
        effect->SetActive(false);
        Take({0.0f, 0.0f, 0.0f});
        ASSERT_EQ(confetti->particles().data(), storage);
    }
}

TEST_F(Confetti, ColoursComeFromThePaletteOfTheBurst) {
    glm::vec4 green{0.2f, 0.9f, 0.3f, 0.8f};
    confetti->palette = {green};
    Take({0.0f, 0.0f, 0.0f});
    Run(0.1f);
    for (const engine::Particle& p : confetti->particles()) {
        EXPECT_EQ(glm::vec3(p.color), glm::vec3(green));
        EXPECT_LE(p.color.a, green.a);
    }
}

TEST_F(Confetti, ABiggerEffectIsTheSameShapeLarger) {
    Take({0.0f, 0.0f, 0.0f}, 2.0f);
    // The burst starts at the scaled origin and its flakes are twice the size.
    for (const engine::Particle& p : confetti->particles()) {
        EXPECT_EQ(p.position, glm::vec3(0.0f, 2.0f, 0.0f));
        EXPECT_GE(p.baseSize.x, 2.0f * confetti->size.x - 1e-5f);
        EXPECT_LE(p.baseSize.x, 2.0f * confetti->size.y + 1e-5f);
    }
}

// Thrown along any axis, within the cone around it: up (the default), sideways, down, and along
// the one axis the cross-axis construction cannot use.
TEST_F(Confetti, FlakesLeaveWithinTheConeAroundTheirAxis) {
    const glm::vec3 axes[] = {{0.0f, 1.0f, 0.0f},
                              {1.0f, 0.0f, 0.0f},
                              {0.0f, -2.0f, 0.0f},
                              {0.0f, 0.0f, 1.0f},
                              {0.6f, 0.8f, 0.0f}};
    confetti->spreadDegrees = 20.0f;
    for (glm::vec3 axis : axes) {
        SCOPED_TRACE(testing::Message() << axis.x << " " << axis.y << " " << axis.z);
        confetti->axis = axis;
        effect->SetActive(false);
        Take({0.0f, 0.0f, 0.0f});
        ASSERT_EQ(confetti->particles().size(), 60u);
        float widest = 0.0f;
        for (const engine::Particle& p : confetti->particles()) {
            float cosine = glm::dot(glm::normalize(p.velocity), glm::normalize(axis));
            EXPECT_GE(cosine, std::cos(glm::radians(20.0f)) - 1e-4f);
            widest = std::max(widest, std::acos(std::min(cosine, 1.0f)));
        }
        EXPECT_GT(widest, glm::radians(12.0f)) << "the cone is filled, not a line";
    }
}

// A shower: flakes start anywhere in a box about the origin, in the object's own axes.
TEST_F(Confetti, AnOriginSpreadStartsFlakesAcrossItsBox) {
    confetti->originSpread = {2.0f, 0.0f, 0.5f};
    effect->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Take({0.0f, 0.0f, 0.0f});
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const engine::Particle& p : confetti->particles()) {
        low = glm::min(low, p.position);
        high = glm::max(high, p.position);
    }
    // Turned a quarter about y: the box's long side lies along world z.
    EXPECT_GT(high.z - low.z, 3.0f);
    EXPECT_LE(high.z - low.z, 4.0f + 1e-4f);
    EXPECT_LE(high.x - low.x, 1.0f + 1e-4f);
    EXPECT_NEAR(low.y, 1.0f, 1e-4f);
    EXPECT_NEAR(high.y, 1.0f, 1e-4f);
}

}  // namespace
