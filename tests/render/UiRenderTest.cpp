/*
 * Draws small canvas layouts and checks the resulting pixels: where images land, what covers what,
 * how text is aligned and broken into lines, and how fill, dimming and layout strips show. Each
 * test builds elements under the canvas made in SetUp, calls Draw, and turns an element into frame
 * pixels with Canvas::ScreenRect. Flat images are compared at single points, while text, whose
 * exact pixels depend on the font, is judged by counting or averaging the pixels that are not
 * background. Those measures work only because the camera clears to one plain colour and nothing
 * else is in the scene.
 */
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::Canvas;
using engine::GameObject;

// Near-black, so the bright colours and the text used here all stand well outside the tolerance of
// 8 that Ink allows.
constexpr glm::vec4 kBackground{0.05f, 0.05f, 0.1f, 1.0f};

// A camera that only clears, and a canvas over it.
class UiRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = kBackground;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Without a parent the element goes directly under the canvas. With one, its position is
    // relative to that parent, and hiding the parent hides it too.
    GameObject* Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                        GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, (parent ? parent : canvas)->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    // The image is given a colour and no sprite, which makes it a flat rectangle that can be
    // compared with that exact colour.
    engine::Image* Picture(const std::string& name, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color) {
        auto* image = Element(name, position, size)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // Counts pixels that differ from the background in a screen rectangle.
    static int Ink(const Frame& frame, glm::vec2 from, glm::vec2 to) {
        int count = 0;
        // The range is held to the frame, so a rectangle hanging over an edge is counted for its
        // visible part. The right and bottom limits are excluded: from 0 to 216 covers columns 0
        // to 215.
        for (int y = std::max(0, static_cast<int>(from.y));
             y < std::min(frame.height, static_cast<int>(to.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(from.x));
                 x < std::min(frame.width, static_cast<int>(to.x)); ++x) {
                // The tolerance of 8 keeps the faintest edge pixels of a glyph from counting as
                // ink.
                count += Near(frame.At(x, y), Bytes(kBackground), 8) ? 0 : 1;
            }
        }
        return count;
    }

    // The mean x of the pixels that differ from the background in a rectangle.
    static float InkCentre(const Frame& frame, const Canvas::Rect& rect) {
        float sum = 0.0f;
        int count = 0;
        // Unlike Ink, this does not hold the range to the frame, so the rectangle must lie wholly
        // inside it.
        for (int y = static_cast<int>(rect.position.y);
             y < static_cast<int>(rect.position.y + rect.size.y); ++y) {
            for (int x = static_cast<int>(rect.position.x);
                 x < static_cast<int>(rect.position.x + rect.size.x); ++x) {
                if (!Near(frame.At(x, y), Bytes(kBackground), 8)) {
                    sum += static_cast<float>(x);
                    ++count;
                }
            }
        }
        // -1 stands for no ink. It is left of any rectangle in the frame, so the share worked out
        // from it is negative and fails every lower limit.
        return count > 0 ? sum / static_cast<float>(count) : -1.0f;
    }

    GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, AnImageCoversItsScreenRectAndNothingElse) {
    const glm::vec4 magenta{0.9f, 0.1f, 0.8f, 1.0f};
    engine::Image* image = Picture("Image", {-150.0f, 300.0f}, {400.0f, 300.0f}, magenta);
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(image->transform());
    const glm::vec2 low = rect.position;
    const glm::vec2 high = rect.position + rect.size;
    // One pixel in from the edges, so rounding of the rectangle to whole pixels cannot decide the
    // result. The third point is the bottom left corner, which the two opposite corners alone
    // would not cover.
    for (glm::vec2 inside :
         {low + 1.0f, high - 1.0f, glm::vec2(low.x + 1.0f, high.y - 1.0f), rect.centre()}) {
        EXPECT_TRUE(Near(frame.At(inside), Bytes(magenta), 2)) << glm::to_string(inside);
    }
    // Two pixels out on each side; the last point checks the right edge by itself, level with the
    // image.
    for (glm::vec2 outside : {low - 2.0f, high + 2.0f, glm::vec2(high.x + 2.0f, low.y + 5.0f)}) {
        EXPECT_TRUE(Near(frame.At(outside), Bytes(kBackground), 2)) << glm::to_string(outside);
    }
}

TEST_F(UiRenderTest, AFilledImageFillsFromTheBottom) {
    const glm::vec4 yellow{0.95f, 0.85f, 0.1f, 1.0f};
    engine::Image* image = Picture("Bar", {0.0f, 0.0f}, {600.0f, 800.0f}, yellow);
    image->fillType = engine::Image::FillType::Filled;
    // Only the lowest quarter is painted, while the element's rectangle keeps its full height. The
    // checks below sample 10% up, which is inside the quarter, then 40% up and the very top, which
    // are outside it.
    image->fillAmount = 0.25f;
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(image->transform());
    const float x = rect.centre().x;
    const float bottom = rect.position.y + rect.size.y;
    EXPECT_TRUE(Near(frame.At({x, bottom - rect.size.y * 0.1f}), Bytes(yellow), 2));
    EXPECT_TRUE(Near(frame.At({x, bottom - rect.size.y * 0.4f}), Bytes(kBackground), 2));
    EXPECT_TRUE(Near(frame.At({x, rect.position.y + 2.0f}), Bytes(kBackground), 2));
}

TEST_F(UiRenderTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    const glm::vec4 first{0.9f, 0.1f, 0.1f, 1.0f};
    const glm::vec4 second{0.1f, 0.9f, 0.1f, 1.0f};
    const glm::vec4 child{0.1f, 0.1f, 0.9f, 1.0f};
    engine::Image* a = Picture("A", {0.0f, 0.0f}, {500.0f, 500.0f}, first);
    // Measured about their middles, A spans x from -250 to 250 and B from 100 to 600, so they
    // overlap from 100 to 250. The child spans -50 to 50 and is clear of B.
    Picture("B", {350.0f, 0.0f}, {500.0f, 500.0f}, second);
    Element("Child", {0.0f, 0.0f}, {100.0f, 100.0f}, a->gameObject())
        ->AddComponent<engine::Image>()
        ->color = child;
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(a->transform());
    EXPECT_TRUE(Near(frame.At(rect.centre()), Bytes(child), 2));
    // The top left corner of A is touched by neither the child nor B, so it shows A's own colour.
    EXPECT_TRUE(Near(frame.At(rect.position + glm::vec2(5.0f, 5.0f)), Bytes(first), 2));
    // The bottom right corner of A lies in the overlap, where B, created later, must win.
    EXPECT_TRUE(
        Near(frame.At(rect.position + rect.size - glm::vec2(5.0f, 5.0f)), Bytes(second), 2));
}

TEST_F(UiRenderTest, InactiveElementsAndTheirChildrenAreNotDrawn) {
    engine::Image* parent = Picture("Parent", {0.0f, 0.0f}, {500.0f, 500.0f}, {1, 1, 1, 1});
    Element("Child", {0.0f, 0.0f}, {100.0f, 100.0f}, parent->gameObject())
        ->AddComponent<engine::Image>();
    // Only the component is switched off here, its object stays active. It stands apart from the
    // parent, so neither could hide a mistake in the other.
    Picture("Disabled", {0.0f, -600.0f}, {300.0f, 300.0f}, {1, 1, 1, 1})->SetEnabled(false);
    parent->gameObject()->SetActive(false);
    // Counts over the whole 216 by 384 frame, so an element drawn in the wrong place would be
    // noticed too.
    EXPECT_EQ(Ink(Draw(), {0.0f, 0.0f}, {216.0f, 384.0f}), 0);
}

TEST_F(UiRenderTest, TextDrawsInkInsideItsRectAlignedAsAsked) {
    struct Case {
        engine::Text::Align align;
        float low;  // where the ink's mean x lies, as a share of the rect's width
        float high;
    };
    // The three ranges do not overlap, so text set with the wrong alignment falls outside the
    // range of its case.
    const Case cases[] = {
        {engine::Text::Align::Left, 0.0f, 0.35f},
        {engine::Text::Align::Center, 0.4f, 0.6f},
        {engine::Text::Align::Right, 0.65f, 1.0f},
    };
    GameObject* label = Element("Label", {0.0f, 0.0f}, {1000.0f, 200.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Level 1";
    text->fontSize = 90.0f;
    for (const Case& c : cases) {
        // The same label is realigned between frames, so a layout kept from the previous case
        // would fail the next one.
        text->align = c.align;
        Frame frame = Draw();
        Canvas::Rect rect = Canvas::ScreenRect(label->transform());
        EXPECT_GT(Ink(frame, rect.position, rect.position + rect.size), 100);
        // Nothing may be drawn above the label. The last row before it is left out, to allow for
        // soft glyph edges.
        EXPECT_EQ(Ink(frame, {0.0f, 0.0f}, {216.0f, rect.position.y - 1.0f}), 0);
        // Turns the mean into a share of the width: in a rectangle starting at x = 8 and 200 wide,
        // a mean of 108 gives 0.5.
        float share = (InkCentre(frame, rect) - rect.position.x) / rect.size.x;
        EXPECT_GE(share, c.low) << static_cast<int>(c.align);
        EXPECT_LE(share, c.high) << static_cast<int>(c.align);
    }
}

TEST_F(UiRenderTest, LineBreaksStackLinesDownwards) {
    GameObject* label = Element("Label", {0.0f, 0.0f}, {1000.0f, 600.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 90.0f;
    text->text = "Top";
    // Read once for both frames, as only the text changes in between and not the element's size or
    // place.
    Canvas::Rect rect = Canvas::ScreenRect(label->transform());
    const glm::vec2 mid = rect.centre();
    // A single line sits across the middle of the rectangle, so this band has ink. That makes the
    // empty middle found later a result of the line breaks.
    const int oneLine = Ink(Draw(), {rect.position.x, mid.y - 12.0f},
                            {rect.position.x + rect.size.x, mid.y + 12.0f});
    // Two breaks in a row make an empty second line, which takes the middle and pushes the words
    // above and below it.
    text->text = "Top\n\nBottom";
    Frame frame = Draw();
    // Three lines about one line height apart: the middle one is empty.
    EXPECT_GT(oneLine, 20);
    // This band reaches 4 pixels either way instead of 12, so descenders of the top line or tall
    // letters of the bottom one do not stray into it.
    EXPECT_EQ(
        Ink(frame, {rect.position.x, mid.y - 4.0f}, {rect.position.x + rect.size.x, mid.y + 4.0f}),
        0);
    // Ink in both outer parts shows that the lines were spread apart, and not that the text
    // vanished.
    EXPECT_GT(Ink(frame, rect.position, {rect.position.x + rect.size.x, mid.y - 12.0f}), 20);
    EXPECT_GT(Ink(frame, {rect.position.x, mid.y + 12.0f}, rect.position + rect.size), 20);
}

TEST_F(UiRenderTest, AButtonThatCannotBePressedIsDimmed) {
    engine::Image* image = Picture("Button", {0.0f, 0.0f}, {600.0f, 300.0f}, {1, 1, 1, 1});
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    glm::vec2 centre = Canvas::ScreenRect(image->transform()).centre();
    // The same pixel is read before and after, and only interactable changes between the two
    // frames, so the difference comes from the button. On white any channel would do.
    const int pressable = Draw().At(centre).g;
    button->interactable = false;
    const int dimmed = Draw().At(centre).g;
    EXPECT_GT(pressable, 240);
    EXPECT_LT(dimmed, 160);
}

TEST_F(UiRenderTest, LayoutStripsPlaceTheirChildrenBeforeDrawing) {
    GameObject* strip = Element("Strip", {0.0f, 0.0f}, {900.0f, 200.0f});
    auto* group = strip->AddComponent<engine::HorizontalLayoutGroup>();
    group->childControlsSize = true;
    group->spacing = 100.0f;
    const glm::vec4 colors[] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.9f, 0.1f, 1.0f}};
    std::vector<GameObject*> cells;
    for (const glm::vec4& color : colors) {
        // Both cells start at the same place and only 10 wide. Unless the strip places and widens
        // them before the frame is drawn, the points sampled at 20% and 80% show background.
        GameObject* cell = Element("Cell", {0.0f, 0.0f}, {10.0f, 200.0f}, strip);
        cell->AddComponent<engine::Image>()->color = color;
        cells.push_back(cell);
    }
    Frame frame = Draw();
    Canvas::Rect rect = Canvas::ScreenRect(strip->transform());
    const float y = rect.centre().y;
    // Of the 900 units, 100 go to the gap and 400 to each cell: the first spans 0 to 400, the gap
    // 400 to 500, the second 500 to 900. The samples fall at 180, 450 and 720, one in each part.
    EXPECT_TRUE(Near(frame.At({rect.position.x + rect.size.x * 0.2f, y}), Bytes(colors[0]), 2));
    EXPECT_TRUE(Near(frame.At({rect.centre().x, y}), Bytes(kBackground), 2));
    EXPECT_TRUE(Near(frame.At({rect.position.x + rect.size.x * 0.8f, y}), Bytes(colors[1]), 2));
}

}  // namespace
}  // namespace rendertest
