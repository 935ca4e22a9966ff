// The marks drawn on balls for colour symbols: each a shape of its own, inside the ball, in ink
// that stands out from the ball's colour whatever it is, and over the middle of the ball wherever
// it stands on screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::GameObject;

// Side of the square screen in pixels. The ink masks are stored row by row, with pixel (x, y) at y
// * kSide + x.
constexpr int kSide = 256;

// Perceived brightness from 0 for black to 1 for white. The weights add up to one, with green
// counting most and blue least.
float Luminance(glm::ivec3 c) {
    return (0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) +
            0.114f * static_cast<float>(c.b)) /
           255.0f;
}

// One ball, two units across, filling most of a square screen.
class BallSymbolRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped()) {
            return;
        }
        world.screen() = {kSide, kSide};
        sphere.shape = engine::Mesh::Shape::Sphere;
        sphere.radius = 1.0f;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0.0f, 0.0f, 4.0f});
        camera = eye->AddComponent<engine::Camera>();
        // Four units away, 40 degrees take in 2 * 4 * tan(20°), about 2.9 units. The two-unit ball
        // therefore spans roughly 69% of the screen, a radius of about 88 pixels.
        camera->fieldOfView = 40.0f;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
        GameObject* object = GameObject::Create("Ball");
        ball = object->AddComponent<engine::MeshRenderer>();
        ball->mesh = &sphere;
        ball->sharedMaterial = &material;
        Paint("ball", {0.95f, 0.85f, 0.2f, 1.0f});
    }

    void Paint(const char* shader, glm::vec4 color, float metallic = 0.0f) {
        material.shader = shader;
        material.SetColor("_Color", color);
        material.SetFloat("_Glossiness", 0.8f);
        material.SetFloat("_Metallic", metallic);
    }
    void Mark(int symbol) {
        engine::MaterialPropertyBlock block;
        block.SetFloat(engine::kBallSymbolProperty, static_cast<float>(symbol));
        ball->SetPropertyBlock(block);
    }
    // Where the ball looks different with `symbol` than without it.
    std::vector<bool> Ink(int symbol) {
        Mark(0);
        Frame plain = Draw();
        Mark(symbol);
        Frame marked = Draw();
        std::vector<bool> ink(static_cast<size_t>(kSide * kSide));
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ink[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] =
                    !Near(plain.At(x, y), marked.At(x, y), 40);
            }
        }
        return ink;
    }

    engine::Mesh sphere{"sphere"};
    engine::Material material{"ballMaterial"};
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* ball = nullptr;
};

TEST_F(BallSymbolRenderTest, EverySymbolIsAShapeOfItsOwnInsideTheBall) {
    const glm::vec2 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const float radius = glm::distance(centre, camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}));
    std::vector<std::vector<bool>> shapes;
    for (int symbol = 1; symbol <= engine::kBallSymbolCount; ++symbol) {
        SCOPED_TRACE("symbol " + std::to_string(symbol));
        std::vector<bool> ink = Ink(symbol);
        int inked = 0;
        int outside = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (ink[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)]) {
                    ++inked;
                    outside += glm::distance(glm::vec2(x, y), centre) > radius * 0.7f ? 1 : 0;
                }
            }
        }
        const float disc = 3.14159f * radius * radius;
        EXPECT_GT(static_cast<float>(inked), disc * 0.04f) << "big enough to read";
        EXPECT_EQ(outside, 0) << "over the middle of the ball, clear of its outline";
        shapes.push_back(std::move(ink));
    }
    EXPECT_EQ(Ink(0), std::vector<bool>(static_cast<size_t>(kSide * kSide), false));
    // How far apart two shapes are: the share of the ink of either that is not ink of both.
    float nearest = 1.0f;
    std::pair<size_t, size_t> nearestPair;
    for (size_t a = 0; a < shapes.size(); ++a) {
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            int both = 0;
            int either = 0;
            for (size_t i = 0; i < shapes[a].size(); ++i) {
                both += shapes[a][i] && shapes[b][i] ? 1 : 0;
                either += shapes[a][i] || shapes[b][i] ? 1 : 0;
            }
            const float apart = 1.0f - static_cast<float>(both) / static_cast<float>(either);
            EXPECT_GT(apart, 0.2f) << "symbols " << a + 1 << " and " << b + 1 << " look alike";
            if (apart < nearest) {
                nearest = apart;
                nearestPair = {a + 1, b + 1};
            }
        }
    }
    std::printf("closest symbols: %zu and %zu, %.2f of their ink apart\n", nearestPair.first,
                nearestPair.second, static_cast<double>(nearest));
}

// The ink is dark on a light ball and light on a dark one, lit, metallic or glowing.
TEST_F(BallSymbolRenderTest, TheInkStandsOutFromEveryKindOfBall) {
    struct Case {
        const char* name;
        const char* shader;
        glm::vec4 color;
        float metallic;
    };
    const Case cases[] = {
        {"light", "ball", {0.95f, 0.9f, 0.3f, 1.0f}, 0.0f},
        {"dark", "ball", {0.1f, 0.12f, 0.35f, 1.0f}, 0.0f},
        {"white", "ball", {0.95f, 0.95f, 0.95f, 1.0f}, 0.0f},
        {"black", "ball", {0.12f, 0.12f, 0.12f, 1.0f}, 0.0f},
        {"gold metal", "ball", {0.83f, 0.69f, 0.22f, 1.0f}, 0.9f},
        {"cobalt metal", "ball", {0.0f, 0.28f, 0.67f, 1.0f}, 0.9f},
        {"glowing", "unlit", {0.2f, 0.9f, 0.5f, 1.0f}, 0.0f},
    };
    const glm::vec2 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(c.shader, c.color, c.metallic);
        Mark(0);
        // The bare ball is measured first at the very pixel where the dot will be, so shading and
        // highlights at that spot enter both readings alike.
        const float ball = Luminance(Draw().At(centre));
        Mark(static_cast<int>(engine::BallSymbol::Dot));
        const float ink = Luminance(Draw().At(centre));
        // The absolute difference accepts darker or lighter ink, as long as the gap exceeds 35% of
        // the full brightness range.
        EXPECT_GT(std::abs(ink - ball), 0.35f) << "ball " << ball << ", ink " << ink;
    }
}

// A ball at the side of the view shows its mark over the middle of what is seen of it.
TEST_F(BallSymbolRenderTest, TheMarkFacesTheEyeWhereverTheBallStands) {
    ball->transform()->SetPosition({1.6f, 1.2f, -2.0f});
    const glm::vec2 centre = camera->WorldToScreenPoint(ball->transform()->position());
    std::vector<bool> ink = Ink(static_cast<int>(engine::BallSymbol::Dot));
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (ink[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)]) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    ASSERT_GT(count, 0);
    EXPECT_LT(glm::distance(sum / static_cast<float>(count), centre), 2.5f)
        << glm::to_string(sum / static_cast<float>(count)) << " against " << glm::to_string(centre);
}

// Seen from above, as the board is, a ball resting on this one hides the top of its disc: the mark
// sits where that ball cannot reach, whole, and still large enough to read. The ball above
// touches this one (the closest a stack allows) or stands at the board's spacing, under a camera
// as steep as the board's and steeper.
TEST_F(BallSymbolRenderTest, ABallRestingOnThisOneLeavesItsMarkWhole) {
    engine::Material upperPaint{"upperMaterial"};
    upperPaint.shader = "ball";
    upperPaint.SetColor("_Color", {0.2f, 0.4f, 0.9f, 1.0f});
    GameObject* upperObject = GameObject::Create("Upper");
    auto* upper = upperObject->AddComponent<engine::MeshRenderer>();
    upper->mesh = &sphere;
    upper->sharedMaterial = &upperPaint;
    struct Case {
        float pitchDegrees;
        float step;  // from centre to centre, in radii
    };
    const Case cases[] = {{55.0f, 2.0f}, {55.0f, 1.0f / 0.44f}, {65.0f, 2.0f}, {0.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitchDegrees) + ", step " +
                     std::to_string(c.step));
        const float pitch = glm::radians(c.pitchDegrees);
        const glm::vec3 look(0.0f, -std::sin(pitch), -std::cos(pitch));
        camera->transform()->SetPosition(glm::vec3(0.0f, 0.5f * c.step, 0.0f) - look * 7.0f);
        camera->transform()->SetRotation(glm::quatLookAt(look, glm::vec3(0.0f, 1.0f, 0.0f)));
        upper->transform()->SetPosition({0.0f, c.step, 0.0f});
        const glm::vec2 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        const float radius =
            glm::distance(centre, camera->WorldToScreenPoint(camera->transform()->right()));
        const float disc = 3.14159f * radius * radius;
        for (int symbol = 1; symbol <= engine::kBallSymbolCount; ++symbol) {
            SCOPED_TRACE("symbol " + std::to_string(symbol));
            upperObject->SetActive(false);
            std::vector<bool> alone = Ink(symbol);
            upperObject->SetActive(true);
            std::vector<bool> covered = Ink(symbol);
            const auto inked = static_cast<float>(std::count(alone.begin(), alone.end(), true));
            const auto left = static_cast<float>(std::count(covered.begin(), covered.end(), true));
            EXPECT_GE(left, 0.98f * inked) << "the ball above covers " << inked - left << " of "
                                           << inked << " pixels of the mark";
            EXPECT_GT(inked, disc * 0.03f) << "big enough to read";
        }
    }
}

}  // namespace
}  // namespace rendertest
