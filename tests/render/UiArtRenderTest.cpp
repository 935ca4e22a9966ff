/*
 * Checks UI art in two ways: as pictures painted from a sprite straight into memory, and as frames
 * drawn with a canvas over a camera. The painting tests build sprites from a shared set of colours
 * and read single texels, with no scene at all. The frame tests hang elements under the canvas,
 * draw, and sample pixels at places worked out from each element's screen rectangle. The last test
 * draws no frame and steps a renderer through the pictures that the shown UI needs. Sprites,
 * meshes and materials are locals reached by pointer, so they must outlive the drawing that uses
 * them.
 */
#include "engine/core/GameObject.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/platform/gl/SpritePainter.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameArt.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Sprite;
using Picture = engine::SpritePainter::Picture;

// Serves both as the camera's clear colour and as the colour expected wherever nothing is drawn,
// about 13, 13, 26 in bytes.
constexpr glm::vec4 kBackground{0.05f, 0.05f, 0.1f, 1.0f};

// Reads the texel under a uv, where v = 0 is the first row stored. The picture must not be empty
// and u and v must not be negative, since only the upper end is clamped.
glm::ivec4 TexelAt(const Picture& picture, float u, float v) {
    // At u = 1 a picture 128 wide would give column 128, so the clamp brings it back to 127.
    int x = std::min(static_cast<int>(u * static_cast<float>(picture.width)), picture.width - 1);
    int y = std::min(static_cast<int>(v * static_cast<float>(picture.height)), picture.height - 1);
    // Rows are packed with four bytes a texel: in a picture 128 wide, x = 64 and y = 64 give (64 *
    // 128 + 64) * 4 = 33024.
    size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
}

constexpr glm::vec4 kTop{1.0f, 0.9f, 0.4f, 1.0f};
constexpr glm::vec4 kBottom{0.95f, 0.6f, 0.1f, 1.0f};
constexpr glm::vec4 kAccent{0.7f, 0.4f, 0.05f, 1.0f};

// Leaves the drawing unset and gives each sprite the same name; the tests that show sprites on the
// canvas set names of their own.
Sprite Art(Sprite::Shape shape, glm::vec2 size) {
    Sprite sprite;
    sprite.name = "art";
    sprite.size = size;
    sprite.art.shape = shape;
    sprite.art.top = kTop;
    sprite.art.bottom = kBottom;
    sprite.art.accent = kAccent;
    return sprite;
}

// A picture of the game's own art.
Sprite Drawn(GameArt::Shape shape, glm::vec2 size, int count = 0) {
    Sprite sprite = Art(Sprite::Shape::Drawn, size);
    sprite.art.drawing = std::make_shared<GameArt>(shape, kTop, kBottom, kAccent, count);
    return sprite;
}

TEST(SpritePainterTest, ShapesCoverTheirMiddleAndLeaveTheCornersClear) {
    struct Case {
        GameArt::Shape shape;
        glm::vec2 size;
        glm::vec2 inside;  // uv of a point the shape covers
    };
    const Case cases[] = {
        {GameArt::Shape::Coin, {128, 128}, {0.5f, 0.5f}},
        {GameArt::Shape::CoinStack, {480, 360}, {0.5f, 0.7f}},
        {GameArt::Shape::Gift, {420, 420}, {0.3f, 0.7f}},
        {GameArt::Shape::Star, {140, 140}, {0.5f, 0.55f}},
        {GameArt::Shape::Close, {140, 140}, {0.5f, 0.5f}},
        {GameArt::Shape::Play, {96, 96}, {0.2f, 0.5f}},
    };
    for (const Case& c : cases) {
        Picture picture = engine::SpritePainter::Paint(Drawn(c.shape, c.size));
        // Must stop the test here, because TexelAt would index into an empty buffer.
        ASSERT_FALSE(picture.rgba.empty()) << static_cast<int>(c.shape);
        EXPECT_LE(std::max(picture.width, picture.height), engine::SpritePainter::kMaxSide);
        EXPECT_GT(TexelAt(picture, c.inside.x, c.inside.y).a, 240) << static_cast<int>(c.shape);
        EXPECT_LT(TexelAt(picture, 0.0f, 0.0f).a, 10) << static_cast<int>(c.shape);
        // Just under 1, so this is the last column: 0.999 of 128 is 127.
        EXPECT_LT(TexelAt(picture, 0.999f, 0.0f).a, 10) << static_cast<int>(c.shape);
    }
    // No shape, or a Drawn shape without a drawing, has nothing to paint and gives an empty
    // picture.
    EXPECT_TRUE(engine::SpritePainter::Paint(Art(Sprite::Shape::None, {64, 64})).rgba.empty());
    EXPECT_TRUE(engine::SpritePainter::Paint(Art(Sprite::Shape::Drawn, {64, 64})).rgba.empty());
}

TEST(SpritePainterTest, ARatingLightsItsStarsMiddleFirst) {
    // The middle star's centre, and the left and right stars' centres.
    auto lit = [](const Picture& picture, float u) {
        glm::ivec4 texel = TexelAt(picture, u, 0.55f);
        // Red less blue is 153 for kTop and about 217 for kBottom, while a grey has them nearly
        // equal.
        return texel.r - texel.b > 100;  // gold, not grey
    };
    struct Case {
        int count;
        bool middle;
        bool left;
        bool right;
    };
    const Case cases[] = {{0, false, false, false},
                          {1, true, false, false},
                          {2, true, true, false},
                          {3, true, true, true}};
    for (const Case& c : cases) {
        Picture picture =
            engine::SpritePainter::Paint(Drawn(GameArt::Shape::Rating, {640, 240}, c.count));
        EXPECT_EQ(lit(picture, 0.5f), c.middle) << c.count;
        // 0.3 * 576 / 640 is 0.27, so the side stars are sampled at u = 0.23 and u = 0.77.
        EXPECT_EQ(lit(picture, 0.5f - 0.3f * 576.0f / 640.0f), c.left) << c.count;
        EXPECT_EQ(lit(picture, 0.5f + 0.3f * 576.0f / 640.0f), c.right) << c.count;
    }
}

// A camera that only clears, and a canvas over it.
class UiArtRenderTest : public RenderFixture {
protected:
    // The base fixture is set up first, before any object is created for the scene.
    void SetUp() override {
        RenderFixture::SetUp();
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = kBackground;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    GameObject* Element(const std::string& name, glm::vec2 position, glm::vec2 size) {
        GameObject* object = GameObject::Create(name, canvas->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiArtRenderTest, APanelSpriteRoundsItsCornersAtAnySize) {
    Sprite panel = Art(Sprite::Shape::Panel, {300, 300});
    panel.name = "roundPanel";
    // One colour from top to bottom, so the colour bounds below hold wherever the panel is
    // sampled.
    panel.art.top = panel.art.bottom = {0.2f, 0.8f, 0.3f, 1.0f};
    // A round corner leaves a gap of about 0.41 of its radius along the diagonal, here about 25,
    // so a point one pixel in from the corner is clear.
    panel.art.radius = 60.0f;
    GameObject* element = Element("Panel", {0.0f, 0.0f}, {900.0f, 600.0f});
    element->AddComponent<engine::Image>()->sprite = &panel;
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(element->transform());
    // Screen y grows downwards, so this point is below the centre by 0.3 of the height, still
    // inside the panel. Its green should be near 204 and its red near 51.
    const glm::ivec3 centre = frame.At(rect.centre() + glm::vec2(0.0f, rect.size.y * 0.3f));
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.r, 100);
    // The corner is cut away; the middle of the top edge is not.
    EXPECT_TRUE(Near(frame.At(rect.position + glm::vec2(1.0f, 1.0f)), Bytes(kBackground), 6));
    EXPECT_GT(frame.At({rect.centre().x, rect.position.y + 2.0f}).g, 150);
}

TEST_F(UiArtRenderTest, MeshesUnderTheCanvasAreDrawnIntoTheirElementsRectangle) {
    engine::Mesh sphere("ball");
    sphere.shape = engine::Mesh::Shape::Sphere;
    engine::Material red("red");
    // Unlit, so the pixel can be compared with the material's colour itself: 0.9 and 0.1 become
    // 230 and 26.
    red.shader = "unlit";
    red.SetColor("_Color", {0.9f, 0.1f, 0.1f, 1.0f});
    // Far from where any camera looks, and tiny: only the UI's fit can show it.
    GameObject* element = Element("Preview", {200.0f, -300.0f}, {300.0f, 300.0f});
    GameObject* ball = GameObject::Create("Ball", element->transform());
    ball->transform()->SetLocalPosition({0.0f, 0.0f, -500.0f});
    ball->transform()->SetLocalScale(glm::vec3(0.01f));
    auto* renderer = ball->AddComponent<engine::MeshRenderer>();
    renderer->mesh = &sphere;
    renderer->sharedMaterial = &red;
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(element->transform());
    EXPECT_TRUE(Near(frame.At(rect.centre()), {230, 26, 26}, 4))
        << glm::to_string(frame.At(rect.centre()));
    // The ball is round, so even when fitted to the rectangle it leaves the corner showing the
    // background.
    EXPECT_TRUE(Near(frame.At(rect.position + glm::vec2(2.0f, 2.0f)), Bytes(kBackground), 2));
    EXPECT_TRUE(Near(frame.At({20.0f, 20.0f}), Bytes(kBackground), 2));

    // Hidden with its element, and never drawn by the world camera instead.
    element->SetActive(false);
    Frame hidden = Draw();
    // Uses the rectangle measured while the element was shown, so the same pixel is compared
    // before and after hiding.
    EXPECT_TRUE(Near(hidden.At(rect.centre()), Bytes(kBackground), 2));
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// A start paints the shown UI's pictures ahead of the first frame, one a part: each sprite a
// shown image uses once, none of a hidden one until it is shown.
TEST_F(UiArtRenderTest, PaintsTheShownUisPicturesOneAtATime) {
    std::string error;
    // This renderer has drawn no frame, so none of the pictures counted below has been painted by
    // it yet.
    std::unique_ptr<engine::GlRenderer> painter = engine::GlRenderer::Create(kAssets, error);
    ASSERT_TRUE(painter) << error;
    Sprite a = Art(Sprite::Shape::Panel, {64, 64});
    a.name = "paintedA";
    Sprite b = Art(Sprite::Shape::Panel, {32, 32});
    b.name = "paintedB";
    Sprite c = Art(Sprite::Shape::Panel, {48, 48});
    c.name = "paintedC";
    Element("A", {0.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<engine::Image>()->sprite = &a;
    Element("B", {0.0f, 200.0f}, {100.0f, 100.0f})->AddComponent<engine::Image>()->sprite = &b;
    // Shares the sprite of "B", so it must not add a third picture to paint.
    Element("B again", {0.0f, 400.0f}, {100.0f, 100.0f})->AddComponent<engine::Image>()->sprite =
        &b;
    GameObject* hidden = Element("C", {0.0f, 600.0f}, {100.0f, 100.0f});
    hidden->AddComponent<engine::Image>()->sprite = &c;
    hidden->SetActive(false);
    EXPECT_TRUE(painter->PaintNextPicture(world));
    EXPECT_TRUE(painter->PaintNextPicture(world));
    // A and B took one call each, and false says nothing is left: the second use of B and the
    // hidden C do not count.
    EXPECT_FALSE(painter->PaintNextPicture(world));
    hidden->SetActive(true);
    // False is not final: showing C gives the next call one more picture to paint, and the call
    // after it finds none again.
    EXPECT_TRUE(painter->PaintNextPicture(world));
    EXPECT_FALSE(painter->PaintNextPicture(world));
}

}  // namespace
}  // namespace rendertest
