#include <algorithm>

#include <gtest/gtest.h>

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

}  // namespace
