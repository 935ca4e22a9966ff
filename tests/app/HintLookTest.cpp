// The hint as the renderer draws it: its two ends look apart, and no ball changes colour.
#ifdef FLASKSORT_SCREENSHOTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/render/ColorScience.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/systems/HintSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

namespace cs = engine::ColorScience;

constexpr int kLevel = 5;  // past the tutorial
// A hint's colour shift a player cannot see; the glow, by contrast, must be plain.
constexpr float kSameColour = 3.0f;
constexpr float kPlainGlow = 8.0f;

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    glm::vec3 Linear(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                  4];
        return cs::ToLinear(glm::vec3(p[0], p[1], p[2]) / 255.0f);
    }
};

struct Disc {
    glm::vec2 centre;
    float radius;
};

class HintLookTest : public gametest::LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        world.screen() = {540, 960};
        std::string error;
        renderer_ =
            engine::HeadlessRenderer::Create(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
        if (!renderer_) {
            // As the skin colours' test: a machine without EGL cannot draw, unless it must.
            const char* required = std::getenv("FLASKSORT_REQUIRE_EGL");
            if (required && std::string(required) == "1") {
                FAIL() << error;
            }
            GTEST_SKIP() << error;
        }
    }

    Picture Draw() {
        Picture picture;
        renderer_->Render(world);
        EXPECT_TRUE(renderer_->ReadPixels(picture.rgba, picture.width, picture.height));
        return picture;
    }

    Disc DiscOf(BallComponent* ball) {
        const engine::Camera& camera = *game().camera;
        const engine::Transform* at = ball->transform();
        const float radius =
            ball->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->radius *
            at->lossyScale().x;
        // Screen points and the picture's rows both run downwards from the top.
        glm::vec2 centre = camera.WorldToScreenPoint(at->position());
        glm::vec2 side =
            camera.WorldToScreenPoint(at->position() + camera.transform()->right() * radius);
        return {centre, glm::distance(centre, side)};
    }

    // The colour of the middle of a disc's lower half, as CIELAB: its upper half lies under the
    // ball stacked on it, which a hint may lift. The glass's glints stay where the glass is while
    // a ball moves under them, so the brightest part is left out, and the rest averaged in
    // linear light.
    static glm::vec3 BallLab(const Picture& picture, Disc disc) {
        std::vector<glm::vec3> pixels;
        const float reach = disc.radius * 0.75f;
        const glm::ivec2 low(disc.centre - reach);
        const glm::ivec2 high(disc.centre + reach);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const glm::vec2 offset = glm::vec2(x, y) + 0.5f - disc.centre;
                if (picture.Inside(x, y) && offset.y > 0.1f * disc.radius &&
                    glm::length(offset) <= reach) {
                    pixels.push_back(picture.Linear(x, y));
                }
            }
        }
        auto luminance = [](glm::vec3 c) {
            return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
        };
        std::sort(pixels.begin(), pixels.end(),
                  [&](glm::vec3 a, glm::vec3 b) { return luminance(a) < luminance(b); });
        pixels.resize(pixels.size() * 7 / 10);
        glm::vec3 sum(0.0f);
        for (glm::vec3 pixel : pixels) {
            sum += pixel;
        }
        return cs::LabOfLinear(pixels.empty() ? sum : sum / static_cast<float>(pixels.size()));
    }

    // How far the glass of a flask changed between two pictures: the mean CIEDE2000 of the
    // pixels down both sides of its tube, between the balls' edges and the glass, where no ball
    // of its own is drawn.
    float GlassChange(const Picture& before, const Picture& after, FlaskComponent* flask) {
        const engine::Camera& camera = *game().camera;
        const engine::Transform* at = flask->transform();
        float sum = 0.0f;
        int count = 0;
        for (float side : {-0.49f, 0.49f}) {
            for (float h = flask->SlotHeight(0); h <= flask->SlotHeight(flask->Max() - 1);
                 h += 0.05f) {
                glm::vec2 point = camera.WorldToScreenPoint(at->TransformPoint({side, 0.0f, h}));
                int x = static_cast<int>(point.x);
                int row = static_cast<int>(point.y);
                if (before.Inside(x, row)) {
                    sum += cs::Ciede2000(cs::LabOfLinear(before.Linear(x, row)),
                                         cs::LabOfLinear(after.Linear(x, row)));
                    ++count;
                }
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    }

    void Look();

    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

// On a small board and on the largest the catalogue holds (16 flasks), on a phone.
TEST_F(HintLookTest, TheSourceRisesTheTargetGlowsAndNoBallChangesColour) {
    const auto& levels = assets->gameConfig()->Levels();
    const auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
        return a->Puzzles().size() < b->Puzzles().size();
    });
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "the largest board" : "a small board");
        // A 360 x 640 phone, and a 390 x 844 one, each at 1.5 pixels a point.
        world.screen() = large ? engine::Screen{585, 1266} : engine::Screen{540, 960};
        if (large) {
            StartAt(static_cast<int>(largest - levels.begin()));
        } else {
            StartLevel(kLevel, {"abca", "bcab", "cabc", "ab", ""});
        }
        Look();
    }
}

void HintLookTest::Look() {
    Wait(1.0);
    const Picture plain = Draw();
    std::vector<Disc> discs;
    for (FlaskComponent* flask : game().flasks) {
        for (BallComponent* ball : flask->Stack()) {
            discs.push_back(DiscOf(ball));
        }
    }
    ASSERT_TRUE(Button("hintButton")->Click());
    Wait(0.7);
    const auto& shown = Zolvan::Bootstrap::GetSystem<HintSystem>()->Shown();
    ASSERT_TRUE(shown);
    FlaskComponent* source = Flask(static_cast<size_t>(shown->move.from));
    FlaskComponent* target = Flask(static_cast<size_t>(shown->move.to));
    const Picture hinted = Draw();

    size_t d = 0;
    for (FlaskComponent* flask : game().flasks) {
        for (BallComponent* ball : flask->Stack()) {
            const Disc before = discs[d++];
            const Disc now = DiscOf(ball);
            const float shift = cs::Ciede2000(BallLab(plain, before), BallLab(hinted, now));
            EXPECT_LE(shift, kSameColour) << "a ball of flask " << flask->gameObject()->name()
                                          << (flask == target ? " (the target)" : "")
                                          << (ball == source->Peek() ? " (the hinted ball)" : "");
            if (ball == source->Peek()) {
                // The hinted ball stands out of its stack: risen by a good part of its radius.
                EXPECT_GT(before.centre.y - now.centre.y, before.radius * 0.4f);
            } else {
                EXPECT_NEAR(now.centre.y, before.centre.y, 0.5f);
            }
        }
    }
    // The target's glass lights up; the source's does not, it is told by its ball.
    EXPECT_GT(GlassChange(plain, hinted, target), kPlainGlow);
    EXPECT_LT(GlassChange(plain, hinted, source), 1.0f);
}

}  // namespace
#endif
