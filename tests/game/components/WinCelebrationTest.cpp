#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/components/WinCelebration.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

constexpr int kLevel = 5;

class WinCelebrationTest : public gametest::LevelSceneFixture {
protected:
    WinCelebration* Celebration() {
        engine::Transform* camera = game().camera->transform();
        return camera->childCount() > 0
                   ? camera->GetChild(0)->gameObject()->GetComponent<WinCelebration>()
                   : nullptr;
    }
    std::array<engine::ParticleSystem*, 3> Systems() {
        WinCelebration* c = Celebration();
        return {c->leftCannon, c->rightCannon, c->shower};
    }
    // Frames until the win begins, at most `limit`.
    void UntilTheWin(int limit) {
        for (int frames = 0; !game().isBusy && frames < limit; ++frames) {
            Frames(1);
        }
    }
    // The celebration's flakes on the screen, by third of its width, and their mean height on
    // it (pixels from the top).
    struct Spread {
        std::array<int, 3> thirds{};
        int total = 0;
        float meanY = 0.0f;
    };
    Spread FlakesOnScreen() {
        Spread spread;
        const glm::vec2 screen(world.screen().width, world.screen().height);
        for (engine::ParticleSystem* system : Systems()) {
            for (const engine::Particle& flake : system->particles()) {
                glm::vec2 at = game().camera->WorldToScreenPoint(flake.position);
                if (at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) {
                    continue;
                }
                ++spread.thirds[static_cast<size_t>(at.x / screen.x * 3.0f)];
                ++spread.total;
                spread.meanY += at.y;
            }
        }
        spread.meanY /= static_cast<float>(std::max(spread.total, 1));
        return spread;
    }
};

// On the normal view and on the view of large levels, and on a slim phone and a squat one.
TEST_F(WinCelebrationTest, AWonLevelFillsTheScreenWithConfettiAndABriefLight) {
    struct Case {
        const char* name;
        std::vector<std::string> puzzles;
        engine::Screen screen;
    };
    const Case cases[] = {
        {"normal view", {"aaa", "bbb", "ab", ""}, {1080, 1920}},
        {"large view, slim phone", {"aaa", "bbb", "ab", "", "", "", "", "", "", ""}, {1080, 2520}},
        {"normal view, squat phone", {"aaa", "bbb", "ab", ""}, {1080, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.screen() = c.screen;
        StartLevel(kLevel, c.puzzles);
        WinCelebration* celebration = Celebration();
        ASSERT_NE(celebration, nullptr);
        EXPECT_FALSE(celebration->gameObject()->activeInHierarchy());
        Move(2, 1);
        Move(2, 0);
        UntilTheWin(60);
        ASSERT_TRUE(game().isBusy);
        Frames(3);
        ASSERT_TRUE(celebration->gameObject()->activeInHierarchy());
        EXPECT_EQ(game().viewVariant, c.puzzles.size() > 8 ? 1 : 0);
        EXPECT_GT(celebration->light->color.a, 0.3f);
        EXPECT_GT(celebration->rays->color.a, 0.3f);

        Wait(0.4);
        Spread early = FlakesOnScreen();
        for (int third = 0; third < 3; ++third) {
            EXPECT_GE(early.thirds[static_cast<size_t>(third)], 15) << "third " << third;
        }
        EXPECT_GE(early.total, 100);
        // The light has faded; the flakes are still in the air, lower on the screen.
        Wait(1.2);
        for (engine::SpriteRenderer* glow : {celebration->light, celebration->rays}) {
            EXPECT_EQ(glow->color.a, 0.0f);
            EXPECT_FALSE(glow->gameObject()->activeInHierarchy()) << "drawn though faded";
        }
        Spread late = FlakesOnScreen();
        EXPECT_GE(late.total, 60);
        EXPECT_GT(late.meanY, early.meanY);
        // All of it gone within a few seconds, so the screens after the win come to rest.
        Wait(2.5);
        for (engine::ParticleSystem* system : Systems()) {
            EXPECT_FALSE(system->isPlaying());
        }
    }
}

}  // namespace
