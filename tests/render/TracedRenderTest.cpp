// The traced balls, glass and flask bottoms, their shadows, how few draws a board takes however
// many things stand on it, and the kept layers (the board's, the whole 3D picture's).
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::GameObject;

constexpr glm::vec4 kBackground{0.1f, 0.15f, 0.3f, 1.0f};

class TracedRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        sphere.shape = engine::Mesh::Shape::Sphere;
        sphere.radius = 1.0f;
        tube.shape = engine::Mesh::Shape::Tube;
        tube.radius = 1.0f;
        tube.height = 4.0f;
        quad.shape = engine::Mesh::Shape::Quad;
        quad.width = quad.height = 6.0f;
        board.shape = engine::Mesh::Shape::Plane;
        board.width = board.depth = 20.0f;
        red.shader = "ball";
        red.SetColor("_Color", {0.9f, 0.1f, 0.1f, 1.0f});
        white.shader = "unlit";
        white.SetColor("_Color", glm::vec4(1.0f));
        green.shader = "unlit";
        green.SetColor("_Color", {0.1f, 0.8f, 0.2f, 1.0f});
        glass.shader = "glass";
        glass.SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.8f});
        glass.SetFloat("_Glossiness", 0.0f);
        wood.shader = "plane";
        wood.SetColor("_Color", {0.6f, 0.45f, 0.3f, 1.0f});
        wood.SetFloat("_Glossiness", 0.0f);

        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        camera->backgroundColor = kBackground;
    }

    engine::MeshRenderer* Renderer(const std::string& name, const engine::Mesh* mesh,
                                   const engine::Material* material, glm::vec3 position,
                                   float scale = 1.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(glm::vec3(scale));
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->sharedMaterial = material;
        return renderer;
    }

    glm::vec2 OnScreen(glm::vec3 world) const { return camera->WorldToScreenPoint(world); }

    void LookAtTheMiddleFrom(glm::vec3 eye) {
        camera->transform()->SetPosition(eye);
        camera->transform()->SetRotation(
            glm::quatLookAt(glm::normalize(-eye), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    static int Sum(glm::ivec3 c) { return c.r + c.g + c.b; }
    static bool Reddish(glm::ivec3 c) { return c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b; }

    engine::Mesh sphere{"sphere"};
    engine::Mesh tube{"tube"};
    engine::Mesh quad{"quad"};
    engine::Mesh board{"board"};
    engine::Material red{"red"};
    engine::Material white{"white"};
    engine::Material green{"green"};
    engine::Material glass{"glass"};
    engine::Material wood{"wood"};
    engine::Camera* camera = nullptr;
};

// A pane through the front of a ball: only the cap nearer than the pane shows, a disc of
// radius sqrt(1 - 0.5^2) on it. A ball drawn at one depth would show all or nothing.
TEST_F(TracedRenderTest, ABallHasTheDepthOfItsSurfaceAtEveryPixel) {
    Renderer("Ball", &sphere, &red, {0.0f, 0.0f, 0.0f});
    Renderer("Pane", &quad, &green, {0.0f, 0.0f, 0.5f});
    Frame frame = Draw();
    const glm::ivec3 pane = Bytes(green.GetColor("_Color"));
    for (float x : {0.0f, 0.5f, -0.75f}) {
        EXPECT_TRUE(Reddish(frame.At(OnScreen({x, 0.0f, 0.5f})))) << x;
    }
    for (float x : {0.95f, -0.95f}) {
        EXPECT_TRUE(Near(frame.At(OnScreen({x, 0.0f, 0.5f})), pane, 3)) << x;
    }
}

// The outline is the sphere's, at any size: just inside it is ball, just outside background,
// and the pixels on it are blends of the two (no multisampling smooths them).
TEST_F(TracedRenderTest, ABallsOutlineIsExactAndSmoothedAcrossAPixel) {
    engine::MeshRenderer* ball = Renderer("Ball", &sphere, &white, {0.0f, 0.0f, 0.0f});
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    for (float scale : {1.0f, 0.3f}) {
        ball->transform()->SetLocalScale(glm::vec3(scale));
        Frame frame = Draw();
        const glm::vec2 centre = OnScreen(glm::vec3(0.0f));
        // Seen from 10 away a sphere's outline is r * 10 / sqrt(100 - r * r) across.
        const float outline =
            OnScreen({scale * 10.0f / std::sqrt(100.0f - scale * scale), 0.0f, 0.0f}).x - centre.x;
        EXPECT_EQ(Sum(frame.At(centre + glm::vec2(outline - 2.0f, 0.0f))), 765) << scale;
        EXPECT_EQ(Sum(frame.At(centre + glm::vec2(outline + 2.0f, 0.0f))), 0) << scale;
        int blends = 0;
        for (int x = static_cast<int>(centre.x); x < frame.width; ++x) {
            int sum = Sum(frame.At(x, static_cast<int>(centre.y)));
            blends += sum > 0 && sum < 765 ? 1 : 0;
        }
        EXPECT_GE(blends, 1) << scale;
        EXPECT_LE(blends, 2) << scale;
    }
}

// A glass shape's far side lies behind a ball standing in it and in front of a ball behind it.
// Seen along one line of sight, so that the near side is the same for both: the ball behind
// is seen through both sides, the ball inside through the near one only.
TEST_F(TracedRenderTest, GlassCoversWhatStandsBehindItAndNotWhatStandsInIt) {
    engine::MeshRenderer* ball = Renderer("Ball", &sphere, &red, glm::vec3(0.0f), 0.5f);
    engine::MeshRenderer* bowl = Renderer("Glass", &sphere, &glass, glm::vec3(0.0f));
    const glm::vec2 sight = OnScreen(glm::vec3(0.0f));
    auto lift = [&](glm::vec3 at) {
        ball->transform()->SetPosition(at);
        bowl->gameObject()->SetActive(false);
        const glm::ivec3 bare = Draw().At(sight);
        bowl->gameObject()->SetActive(true);
        const glm::ivec3 seen = Draw().At(sight);
        EXPECT_TRUE(Reddish(bare)) << glm::to_string(bare);
        return Sum(seen) - Sum(bare);
    };
    const int inside = lift(glm::vec3(0.0f));
    const int behind = lift({0.0f, 0.0f, -4.0f});
    EXPECT_GT(inside, 20);
    EXPECT_GT(behind, inside + 20) << behind << " " << inside;
}

// Each shape of the glass code covers what it stands for, and the flask-bottom bit shades the
// shape as a tinted cap instead of clear glass: the renderer packs the code, the shaders unpack
// it (the near-side bit is read by the test above: a ball inside glass shows more than one
// behind it).
TEST_F(TracedRenderTest, EachGlassCodeDrawsItsShapeAndShading) {
    engine::Mesh bottom{"bottom"};
    bottom.shape = engine::Mesh::Shape::TubeBottom;
    bottom.radius = 1.0f;
    engine::Material cap{"cap"};
    cap.shader = "flaskBottom";
    cap.SetColor("_Color", {0.9f, 0.1f, 0.1f, 0.8f});
    engine::Material tinted{"tinted"};
    tinted.shader = "glass";
    tinted.SetColor("_Color", {0.9f, 0.1f, 0.1f, 0.8f});
    tinted.SetFloat("_Glossiness", 0.0f);
    const glm::ivec3 bare = Draw().At(OnScreen(glm::vec3(0.0f)));
    auto covers = [&](const engine::Mesh& mesh, glm::vec3 at) {
        engine::MeshRenderer* shape = Renderer("Shape", &mesh, &glass, glm::vec3(0.0f));
        const int added = Sum(Draw().At(OnScreen(at))) - Sum(bare);
        shape->gameObject()->SetActive(false);
        return added > 30;
    };
    const struct {
        const engine::Mesh& mesh;
        glm::vec3 at;
        bool covered;
    } kCases[] = {
        {sphere, {0.0f, 0.6f, 0.0f}, true},  {sphere, {0.0f, 1.6f, 0.0f}, false},
        {tube, {0.0f, 1.6f, 0.0f}, true},    {tube, {0.0f, 2.4f, 0.0f}, false},
        {bottom, {0.0f, -0.6f, 0.0f}, true}, {bottom, {0.0f, 0.6f, 0.0f}, false},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(covers(c.mesh, c.at), c.covered) << c.mesh.name() << " at y " << c.at.y;
    }
    auto redness = [&](const engine::Material& material) {
        engine::MeshRenderer* shape = Renderer("Bottom", &bottom, &material, glm::vec3(0.0f));
        const glm::ivec3 seen = Draw().At(OnScreen({0.0f, -0.6f, 0.0f}));
        shape->gameObject()->SetActive(false);
        return seen.r - seen.g;
    };
    const int asCap = redness(cap);
    const int asGlass = redness(tinted);
    EXPECT_GT(asCap, asGlass + 40) << asCap << " " << asGlass;
}

// Every ball casts its shadow on the board, however many there are: here the last of eighty.
TEST_F(TracedRenderTest, EveryBallCastsItsShadowOnTheBoard) {
    LookAtTheMiddleFrom({0.0f, 6.0f, 8.0f});
    Renderer("Board", &board, &wood, glm::vec3(0.0f));
    engine::MeshRenderer* last = nullptr;
    for (int i = 0; i < 80; ++i) {
        const int row = i / 9;
        const glm::vec3 at(-1.6f + 0.4f * static_cast<float>(i % 9), 0.3f,
                           -1.6f + 0.4f * static_cast<float>(row));
        last = Renderer("Ball" + std::to_string(i), &sphere, &red, at, 0.06f);
    }
    // On the board under the ball; the eye sees it in front of the ball.
    const glm::vec3 under = last->transform()->position() * glm::vec3(1.0f, 0.0f, 1.0f);
    Frame shaded = Draw();
    last->gameObject()->SetActive(false);
    Frame bare = Draw();
    EXPECT_LT(Sum(shaded.At(OnScreen(under))) + 30, Sum(bare.At(OnScreen(under))))
        << glm::to_string(shaded.At(OnScreen(under))) << " "
        << glm::to_string(bare.At(OnScreen(under)));
}

// Shadows falling on much the same pixels, as a flask's bottom's and its balls' do, still each
// darken the board: hiding any ball of a column lightens the board somewhere round its foot.
TEST_F(TracedRenderTest, EachBallOfAColumnAddsItsShadow) {
    LookAtTheMiddleFrom({0.0f, 6.0f, 8.0f});
    Renderer("Board", &board, &wood, glm::vec3(0.0f));
    std::vector<engine::MeshRenderer*> column;
    for (int i = 0; i < 6; ++i) {
        column.push_back(Renderer("Ball" + std::to_string(i), &sphere, &red,
                                  {0.0f, 0.25f + 0.45f * static_cast<float>(i), 0.0f}, 0.22f));
    }
    const Frame all = Draw();
    // The board's pixels round the column's foot, a few pixels clear of every ball.
    auto clear = [&](glm::vec2 pixel) {
        return std::all_of(column.begin(), column.end(), [&](engine::MeshRenderer* ball) {
            const glm::vec3 centre = ball->transform()->position();
            const glm::vec2 middle = OnScreen(centre);
            const float radius =
                glm::distance(OnScreen(centre + glm::vec3(0.22f, 0.0f, 0.0f)), middle);
            return glm::distance(pixel, middle) > radius + 3.0f;
        });
    };
    const glm::vec2 foot = OnScreen(glm::vec3(0.0f));
    auto lightened = [&](const Frame& without) {
        int most = 0;
        for (int y = static_cast<int>(foot.y) - 60; y <= static_cast<int>(foot.y) + 60; ++y) {
            for (int x = static_cast<int>(foot.x) - 60; x <= static_cast<int>(foot.x) + 60; ++x) {
                if (clear(glm::vec2(x, y))) {
                    most = std::max(most, Sum(without.At(x, y)) - Sum(all.At(x, y)));
                }
            }
        }
        return most;
    };
    for (size_t hidden : {size_t{0}, size_t{2}, size_t{5}}) {
        column[hidden]->gameObject()->SetActive(false);
        EXPECT_GT(lightened(Draw()), 6) << "ball " << hidden;
        column[hidden]->gameObject()->SetActive(true);
    }
}

// A ball's material may carry a picture, wrapped round the sphere; balls of plain colour beside
// it go on looking as they did.
TEST_F(TracedRenderTest, ABallShowsItsMaterialsPictureAndAPlainBallBesideItItsColour) {
    engine::Texture green{"green picture"};
    green.width = green.height = 2;
    for (int i = 0; i < 4; ++i) {
        green.pixels.insert(green.pixels.end(), {30, 220, 60, 255});
    }
    engine::Material pictured{"pictured"};
    pictured.shader = "ball";
    pictured.SetColor("_Color", glm::vec4(1.0f));
    pictured.mainTexture = &green;
    Renderer("Plain", &sphere, &red, {-1.2f, 0.0f, 0.0f});
    Renderer("Pictured", &sphere, &pictured, {1.2f, 0.0f, 0.0f});
    Frame frame = Draw();
    EXPECT_TRUE(Reddish(frame.At(OnScreen({-1.2f, 0.0f, 0.9f}))));
    const glm::ivec3 seen = frame.At(OnScreen({1.2f, 0.0f, 0.9f}));
    EXPECT_TRUE(seen.g > 100 && seen.g > 2 * seen.r && seen.g > 2 * seen.b) << glm::to_string(seen);
}

// While things move over a still board its pixels come from a layer kept from an earlier frame;
// whatever changes, the picture is the one a renderer with no past draws of the same world.
TEST_F(TracedRenderTest, AKeptBoardShowsWhatAFreshRendererDraws) {
    const glm::vec3 eye{0.0f, 6.0f, 8.0f};
    LookAtTheMiddleFrom(eye);
    engine::MeshRenderer* table = Renderer("Board", &board, &wood, glm::vec3(0.0f));
    engine::MeshRenderer* ball = Renderer("Ball", &sphere, &red, {0.0f, 0.5f, 0.0f}, 0.5f);
    Draw();
    Draw();
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the ball moves",
         [&] {
             ball->transform()->SetPosition({1.0f, 0.5f, 0.5f});
         }},
        {"the ball moves again",
         [&] {
             ball->transform()->SetPosition({-1.0f, 0.5f, 1.0f});
         }},
        {"the board is painted",
         [&] {
             wood.SetColor("_Color", {0.3f, 0.5f, 0.6f, 1.0f});
         }},
        {"the board turns",
         [&] { table->transform()->SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"the camera moves",
         [&] { camera->transform()->SetPosition(eye + glm::vec3(0.5f, 0.0f, 0.0f)); }},
        {"the background",
         [&] {
             camera->backgroundColor = {0.5f, 0.5f, 0.0f, 1.0f};
         }},
    };
    for (const Case& c : cases) {
        c.make();
        Frame kept = Draw();
        std::string error;
        auto fresh = engine::HeadlessRenderer::Create(kAssets, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Render(world);
        Frame first;
        ASSERT_TRUE(fresh->ReadPixels(first.rgba, first.width, first.height));
        EXPECT_EQ(kept.rgba, first.rgba) << c.change;
    }
    wood.SetColor("_Color", {0.6f, 0.45f, 0.3f, 1.0f});
}

// Balls and glass are drawn a kind at a time: more of them take no more draws.
TEST_F(TracedRenderTest, MoreBallsAndGlassTakeNoMoreDraws) {
    int calls[2] = {0, 0};
    int made = 0;
    for (int round = 0; round < 2; ++round) {
        for (int count = round == 0 ? 2 : 40; made < count; ++made) {
            const float x = -3.0f + 0.15f * static_cast<float>(made);
            Renderer("Ball", &sphere, &red, {x, 0.0f, 0.0f}, 0.1f);
            Renderer("Tube", &tube, &glass, {x, 0.0f, -1.0f}, 0.1f);
        }
        Draw();
        calls[round] = renderer().lastFrame().drawCalls;
    }
    EXPECT_EQ(calls[0], calls[1]);
}

// What the cameras see is drawn once and kept while it stays the same (the UI over it may
// change); any change to what they see draws it anew, and shows.
TEST_F(TracedRenderTest, AStillWorldIsKeptAndEveryChangeToItIsDrawn) {
    engine::MeshRenderer* ball = Renderer("Ball", &sphere, &red, {0.0f, 0.0f, 0.0f});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* badge = GameObject::Create("Badge", canvas->transform());
    badge->AddComponent<engine::RectTransform>()->sizeDelta = {200.0f, 200.0f};
    auto* image = badge->AddComponent<engine::Image>();
    image->color = {0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec2 corner(4.0f, 4.0f);
    const glm::vec2 badgeAt = engine::Canvas::ScreenRect(badge->transform()).centre();
    Draw();
    Draw();

    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool(const Frame&)> shows;
    };
    const Case cases[] = {
        {"nothing", [] {},
         [&](const Frame& f) {
             return Reddish(f.At(OnScreen({0.5f, 0.5f, 0.0f})));
         }},
        {"moved",
         [&] {
             ball->transform()->SetPosition({-1.5f, 0.0f, 0.0f});
         },
         [&](const Frame& f) {
             return Reddish(f.At(OnScreen({-1.5f, 0.0f, 0.0f}))) &&
                    !Reddish(f.At(OnScreen({0.8f, 0.0f, 0.0f})));
         }},
        {"material",
         [&] {
             red.SetColor("_Color", {0.1f, 0.1f, 0.9f, 1.0f});
         },
         [&](const Frame& f) {
             return f.At(OnScreen({-1.5f, 0.0f, 0.0f})).b > 100;
         }},
        {"hidden", [&] { ball->gameObject()->SetActive(false); },
         [&](const Frame& f) {
             return Near(f.At(OnScreen({-1.5f, 0.0f, 0.0f})), Bytes(kBackground), 2);
         }},
        {"background",
         [&] {
             camera->backgroundColor = {0.5f, 0.5f, 0.0f, 1.0f};
         },
         [&](const Frame& f) { return Near(f.At(corner), Bytes(camera->backgroundColor), 2); }},
    };
    for (const Case& c : cases) {
        c.make();
        Frame frame = Draw();
        EXPECT_EQ(renderer().lastFrame().worldRedrawn, std::string(c.change) != "nothing")
            << c.change;
        EXPECT_TRUE(c.shows(frame)) << c.change;
        // The same world again: kept (once it has been drawn into the layer), and the same
        // picture.
        Draw();
        Frame again = Draw();
        EXPECT_FALSE(renderer().lastFrame().worldRedrawn) << c.change;
        EXPECT_EQ(again.rgba, frame.rgba) << c.change;
    }
    // The UI alone changing keeps the layer, and the new UI is drawn over it.
    image->color = {1.0f, 1.0f, 0.0f, 1.0f};
    Frame frame = Draw();
    EXPECT_FALSE(renderer().lastFrame().worldRedrawn);
    EXPECT_TRUE(Near(frame.At(badgeAt), glm::ivec3(255, 255, 0), 2));
    // Where the frame keeps its pixels only the changed part of the UI was drawn, over the
    // layer: the same picture a whole frame makes, also where an element moved away from.
    for (glm::vec2 moved : {glm::vec2(0.0f), glm::vec2(150.0f, -300.0f)}) {
        badge->GetComponent<engine::RectTransform>()->anchoredPosition = moved;
        image->color = moved.x > 0.0f ? glm::vec4(0.0f, 1.0f, 1.0f, 1.0f) : image->color;
        Frame partly = Draw();
        renderer().SetTargetKeepsPixels(false);
        Frame whole = Draw();
        renderer().SetTargetKeepsPixels(true);
        EXPECT_EQ(partly.rgba, whole.rgba) << glm::to_string(moved);
    }
    // A new screen size draws anew.
    world.screen() = {200, 360};
    frame = Draw();
    EXPECT_TRUE(renderer().lastFrame().worldRedrawn);
    EXPECT_EQ(frame.width, 200);
    red.SetColor("_Color", {0.9f, 0.1f, 0.1f, 1.0f});
}

}  // namespace
}  // namespace rendertest
