/*
 * Renders a small three-dimensional scene and checks which surface, camera or backdrop ends up at
 * chosen pixels. SetUp places a camera, a ball and a tile; each test changes something, draws, and
 * finds the pixel to read by projecting an object's position through the camera with OnScreen.
 * Unlit surfaces are compared with their exact colour, shaded ones only by which channel
 * dominates. Meshes and materials belong to the test and are shared with the renderers by pointer,
 * so a change to one shows in the next draw.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Sprite.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::GameObject;

// Blue is the strongest channel, so the background can never pass for the red ball.
constexpr glm::vec4 kBackground{0.1f, 0.15f, 0.3f, 1.0f};

// A camera at z = 10 looking down -z at a red ball on the left and a green quad on the right.
class WorldRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        sphere.shape = engine::Mesh::Shape::Sphere;
        sphere.radius = 1.0f;
        quad.shape = engine::Mesh::Shape::Quad;
        quad.width = quad.height = 2.0f;
        red.shader = "ball";
        red.SetColor("_Color", {0.9f, 0.1f, 0.1f, 1.0f});
        // The gloss gives the ball the highlight that the shading test looks for.
        red.SetFloat("_Glossiness", 0.8f);
        green.shader = "unlit";
        green.SetColor("_Color", {0.1f, 0.8f, 0.2f, 1.0f});

        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        camera->backgroundColor = kBackground;
        ball = Renderer("Ball", &sphere, &red, {-1.5f, 0.0f, 0.0f});
        tile = Renderer("Quad", &quad, &green, {1.5f, 0.0f, 0.0f});
    }

    // The renderer keeps only pointers to the mesh and material, so both must outlive every draw.
    // Several renderers may share one material.
    engine::MeshRenderer* Renderer(const std::string& name, const engine::Mesh* mesh,
                                   const engine::Material* material, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->sharedMaterial = material;
        return renderer;
    }

    // Uses the transform alone, so it also gives the right pixel for an object that is hidden or
    // disabled.
    glm::vec2 OnScreen(const engine::MeshRenderer* renderer) const {
        return camera->WorldToScreenPoint(renderer->transform()->position());
    }

    // Shading makes the ball's exact colour hard to foresee, so red only has to be bright and more
    // than twice each other channel. (200, 40, 40) passes; a light grey such as (230, 230, 230)
    // does not.
    static bool Reddish(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }

    engine::Mesh sphere{"sphere"};
    engine::Mesh quad{"quad"};
    engine::Material red{"red"};
    engine::Material green{"green"};
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* ball = nullptr;
    engine::MeshRenderer* tile = nullptr;
};

TEST_F(WorldRenderTest, DrawsTheBallAndQuadWhereTheCameraSeesThemOverItsBackground) {
    Frame frame = Draw();
    // The fixed pixel positions used in these tests count on this size, so a different one stops
    // the test here.
    ASSERT_EQ(frame.width, 216);
    ASSERT_EQ(frame.height, 384);
    EXPECT_TRUE(Reddish(frame.At(OnScreen(ball)))) << glm::to_string(frame.At(OnScreen(ball)));
    EXPECT_TRUE(Near(frame.At(OnScreen(tile)), Bytes(green.GetColor("_Color")), 3));
    EXPECT_TRUE(Near(frame.At(5, 5), Bytes(kBackground), 2));
    // Near the bottom, halfway across, which lies between the two objects and below both.
    EXPECT_TRUE(Near(frame.At(108, 370), Bytes(kBackground), 2));
}

TEST_F(WorldRenderTest, ShadesTheBallAsAGlossySphere) {
    Frame frame = Draw();
    glm::vec2 centre = OnScreen(ball);
    // The ball's middle is at x = -1.5 and its radius is 1, so its right side is at -0.5. The
    // distance between the two projected points is the radius in pixels.
    float radius = camera->WorldToScreenPoint({-0.5f, 0.0f, 0.0f}).x - centre.x;
    auto brightness = [&](glm::vec2 offset) {
        // Offsets are in radii from the middle, with y growing downwards, so negative values of
        // both lead to the upper left.
        glm::ivec3 c = frame.At(centre + offset * radius);
        return c.r + c.g + c.b;
    };
    // Lit from the upper left: a near-white highlight there, the lower right in shade.
    int highlight = 0;
    // Searches along a line instead of trusting one spot for the highlight. The factors have
    // length 0.96, so for t below 0.8 the point stays within 0.77 of a radius and on the ball.
    for (float t = 0.1f; t < 0.8f; t += 0.05f) {
        highlight = std::max(highlight, brightness({-t * 0.6f, -t * 0.75f}));
    }
    // The plain red adds up to only about 282 of 765, so passing 600 takes a highlight that is
    // nearly white.
    EXPECT_GT(highlight, 600);
    // (0.6, 0.6) is 0.85 of a radius out, so it still lies on the ball.
    EXPECT_LT(brightness({0.6f, 0.6f}), brightness({0.0f, 0.0f}));
}

TEST_F(WorldRenderTest, APropertyBlockRecoloursOneRendererAndLeavesTheSharedMaterial) {
    // Uses the same material as the ball. The middles are 2.6 apart and the radii are 1 each, so
    // neither covers the other.
    engine::MeshRenderer* other = Renderer("Other", &sphere, &red, {-1.5f, 2.6f, 0.0f});
    engine::MaterialPropertyBlock block;
    // Read, change, write back: the block is a separate object, and the renderer takes up the new
    // colour only through SetPropertyBlock.
    other->GetPropertyBlock(block);
    block.SetColor("_Color", {0.1f, 0.2f, 0.95f, 1.0f});
    other->SetPropertyBlock(block);

    Frame frame = Draw();
    glm::ivec3 tinted = frame.At(OnScreen(other));
    EXPECT_TRUE(tinted.b > 2 * tinted.r && tinted.b > 100) << glm::to_string(tinted);
    // The ball still shows the shared material's red, so the override stayed with the one
    // renderer.
    EXPECT_TRUE(Reddish(frame.At(OnScreen(ball))));
}

TEST_F(WorldRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    // One object is made inactive and the other only has its renderer disabled; either must be
    // enough to keep it out of the frame.
    ball->gameObject()->SetActive(false);
    tile->SetEnabled(false);
    Frame frame = Draw();
    EXPECT_TRUE(Near(frame.At(OnScreen(ball)), Bytes(kBackground), 2));
    EXPECT_TRUE(Near(frame.At(OnScreen(tile)), Bytes(kBackground), 2));
}

TEST_F(WorldRenderTest, NearerOpaqueSurfacesHideFartherOnesAndGlassLetsThemThrough) {
    struct Case {
        const char* shader;
        glm::vec4 color;
        bool ballShows;
    };
    // The second unlit case differs from the first only in its alpha, which shows that
    // transparency does not depend on the glass shader alone.
    const Case cases[] = {
        {"unlit", {0.9f, 0.9f, 0.9f, 1.0f}, false},
        {"glass", {1.0f, 1.0f, 1.0f, 0.2f}, true},
        {"unlit", {0.9f, 0.9f, 0.9f, 0.3f}, true},
    };
    engine::Material pane("pane");
    // In front of the ball, and created after it: depth, not order, decides.
    engine::MeshRenderer* front = Renderer("Pane", &quad, &pane, {-1.5f, 0.0f, 3.0f});
    for (const Case& c : cases) {
        pane.shader = c.shader;
        pane.SetColor("_Color", c.color);
        pane.SetFloat("_Glossiness", 0.0f);
        // The line from the camera to the ball's middle crosses the pane's plane, z = 3, at x =
        // -1.5 * 0.7 = -1.05. The pane spans -2.5 to -0.5, so it covers this pixel.
        glm::ivec3 seen = Draw().At(OnScreen(ball));
        EXPECT_EQ(Reddish(seen), c.ballShows) << c.shader << " " << glm::to_string(seen);
    }
    front->gameObject()->SetActive(false);
}

TEST_F(WorldRenderTest, CamerasDrawInDepthOrderAndOnlyWhenActiveAndEnabled) {
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<engine::Camera>();
    // A background unlike the first camera's, so the colour of a corner tells which camera cleared
    // last.
    other->backgroundColor = {0.8f, 0.7f, 0.1f, 1.0f};
    struct Case {
        float otherDepth;
        bool otherActive;
        bool otherEnabled;
        bool firstActive;
        glm::vec4 corner;
    };
    // The first camera keeps its default depth, which lies between 1 and -1, so the other one
    // draws after it or before it. When both draw, the later clear is what remains. In the last
    // case neither draws and the frame is black.
    const Case cases[] = {
        {1.0f, true, true, true, other->backgroundColor},
        {-1.0f, true, true, true, kBackground},
        {1.0f, false, true, true, kBackground},
        {1.0f, true, false, true, kBackground},
        {-1.0f, true, true, false, other->backgroundColor},
        {-1.0f, false, true, false, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        other->depth = c.otherDepth;
        second->SetActive(c.otherActive);
        other->SetEnabled(c.otherEnabled);
        camera->gameObject()->SetActive(c.firstActive);
        EXPECT_TRUE(Near(Draw().At(3, 3), Bytes(c.corner), 2))
            << "depth " << c.otherDepth << " active " << c.otherActive << " enabled "
            << c.otherEnabled << " first " << c.firstActive;
    }
}

TEST_F(WorldRenderTest, ABackdropSpriteCoversTheViewBehindEverything) {
    engine::Sprite sky{"render_test_sky", {1080.0f, 1920.0f}};
    const glm::vec4 top{1.0f, 0.6f, 0.2f, 1.0f};
    const glm::vec4 bottom{0.2f, 0.3f, 0.9f, 1.0f};
    // Only this sprite's name gets a gradient; any other gets none. The function holds references
    // to the locals sky, top and bottom, so it must not stay set after the test.
    renderer().SetGradientSource([&](const engine::Sprite& sprite) {
        return sprite.name == sky.name ? std::optional(engine::Renderer::Gradient{top, bottom})
                                       : std::nullopt;
    });
    GameObject* backdrop = GameObject::Create("Backdrop");
    // Far behind the camera: a backdrop is drawn over the view wherever its object is.
    backdrop->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = &sky;
    sprite->sortingOrder = -100;

    Frame frame = Draw();
    EXPECT_TRUE(Near(frame.At(108, 0), Bytes(top), 4));
    EXPECT_TRUE(Near(frame.At(108, 383), Bytes(bottom), 4));
    // Row 96 is a quarter of the way down 384 rows, so the blend is three parts top to one part
    // bottom: red is 0.75 * 1.0 + 0.25 * 0.2 = 0.8.
    EXPECT_TRUE(Near(frame.At(108, 96), Bytes(top * 0.75f + bottom * 0.25f), 6));
    EXPECT_TRUE(Reddish(frame.At(OnScreen(ball))));
    // Removes the function before the locals it refers to are gone. The checks above are all
    // EXPECTs, which carry on after a failure, so this line is still reached.
    renderer().SetGradientSource(nullptr);
}

}  // namespace
}  // namespace rendertest
