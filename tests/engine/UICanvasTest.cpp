/*
 * Checks where UI elements land on screens of different sizes, shapes and insets. CanvasTree
 * builds one tree of elements in its constructor; the parameterised tests then replace
 * world.screen() and ask Canvas for the rect of an element picked by name. No frame is ticked in
 * between, so the rects have to follow the screen as it is when asked. Anchors, pivots and offsets
 * are in canvas units with y going up, while the expected rects are in pixels from the screen's
 * top left corner with y going down. Two plain tests cover the scale factor and nested canvases.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;

struct RectCase {
    // Becomes part of the test's name, so it has to be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    engine::Screen screen;
    const char* element;
    glm::vec2 position;
    glm::vec2 size;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside RectCase;
// otherwise a failure prints the case as raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

// One HUD-like tree, measured on several screens.
class CanvasTree : public ::testing::Test {
protected:
    CanvasTree() {
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();

        Element("centre", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        Element("topLeft", root, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
        // Where the two anchors differ, the size is added to the span between them: on the
        // reference screen this is 1080 - 100 = 980 wide and 1920 - 200 = 1720 high.
        Element("stretch", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
        GameObject* bar = Element("bar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
        GameObject* barEnd =
            Element("barEnd", bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 100});
        elements["plain"] = GameObject::Create("plain", barEnd->transform());
        GameObject* scaled =
            Element("scaled", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        scaled->transform()->SetLocalScale({2, 2, 1});
        // Sits in the lower left corner of its parent, which covers x 340 to 740 and y 860 to 1060
        // once scaled. The child's 50 units double to 100 pixels, so its top left is at 340, 1060
        // - 100 = 960.
        Element("scaledChild", scaled, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
        Element("backdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Element("bottomBar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
        Element("leftColumn", root, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {120, 0});
    }

    GameObject* Element(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        auto* object = GameObject::Create(name, parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        elements[name] = object;
        return object;
    }

    engine::World world;
    GameObject* root = nullptr;
    std::map<std::string, GameObject*> elements;
};

// CanvasTree already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CanvasRects : public CanvasTree, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CanvasRects, PlacesTheElementOnScreen) {
    const RectCase& c = GetParam();
    // The tree was built under the world's default screen and is not rebuilt. Below, at() throws
    // on a name the constructor did not add.
    world.screen() = c.screen;
    Canvas::Rect rect = Canvas::ScreenRect(elements.at(c.element)->transform());
    EXPECT_NEAR(rect.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(rect.position.y, c.position.y, 1e-3f);
    EXPECT_NEAR(rect.size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(rect.size.y, c.size.y, 1e-3f);
}

constexpr engine::Screen kReference{1080, 1920};
constexpr engine::Screen kTall{1080, 2340};
constexpr engine::Screen kHalf{540, 960};
// The scale is 1080 / 1920 = 0.5625, so the 200 x 100 centre element becomes 112.5 x 56.25 and its
// left edge is 960 - 56.25 = 903.75.
constexpr engine::Screen kLandscape{1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasRects,
    ::testing::Values(
        RectCase{"centre", kReference, "centre", {440, 910}, {200, 100}},
        RectCase{"topLeftCorner", kReference, "topLeft", {20, 30}, {100, 50}},
        RectCase{"stretchedWithInset", kReference, "stretch", {50, 100}, {980, 1720}},
        RectCase{"topBar", kReference, "bar", {0, 0}, {1080, 200}},
        RectCase{"rightEndOfTopBar", kReference, "barEnd", {970, 50}, {100, 100}},
        RectCase{"noRectTakesParents", kReference, "plain", {970, 50}, {100, 100}},
        RectCase{"scaledAboutPivot", kReference, "scaled", {340, 860}, {400, 200}},
        RectCase{"childOfScaled", kReference, "scaledChild", {340, 960}, {100, 100}},
        // A taller phone: same scale, the canvas grows, edge-anchored elements stay at the edges.
        RectCase{"tallCentre", kTall, "centre", {440, 1120}, {200, 100}},
        RectCase{"tallTopLeftCorner", kTall, "topLeft", {20, 30}, {100, 50}},
        RectCase{"tallStretched", kTall, "stretch", {50, 100}, {980, 2140}},
        RectCase{"tallRightEndOfTopBar", kTall, "barEnd", {970, 50}, {100, 100}},
        RectCase{"halfSizeScreen", kHalf, "barEnd", {485, 25}, {50, 50}},
        // Landscape: the 1920 reference height fits, the canvas widens, centred stays centred.
        RectCase{"landscapeCentre", kLandscape, "centre", {903.75f, 511.875f}, {112.5f, 56.25f}},
        RectCase{"landscapeTopBar", kLandscape, "bar", {0, 0}, {1920, 112.5f}}),
    [](const ::testing::TestParamInfo<RectCase>& c) { return std::string(c.param.name); });

// A notched phone in full screen (an iPhone 12 at 3 pixels a point: 47 points of notch above, 34
// of home indicator below), and the same phone on its side.
constexpr engine::Screen kNotched{1170, 2532, {141, 0, 102, 0}};
// The insets run top, side, bottom, side, which leaves 2532 - 282 = 2250 by 1170 - 63 = 1107
// pixels. Height is the tighter fit, hence the scale of 1107 / 1920 in the expected values.
constexpr engine::Screen kNotchedSideways{2532, 1170, {0, 141, 63, 141}};

struct SafeAreaCase {
    const char* name;
    engine::Screen screen;
    const char* element;
    Canvas::Rect laidOut;
    Canvas::Rect drawn;
};

void PrintTo(const SafeAreaCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasSafeArea : public CanvasTree, public ::testing::WithParamInterface<SafeAreaCase> {};

// Both rects of a case go through these same lines, so the message has to say which of the two is
// off.
void ExpectRect(const Canvas::Rect& actual, const Canvas::Rect& expected, const char* what) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-2f) << what;
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-2f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-2f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-2f) << what;
}

// Content is laid out inside the insets; only what is as wide or as tall as the safe area is drawn
// (and takes taps) on to the screen's edge, across each inset it touches.
TEST_P(CanvasSafeArea, LaysOutInsideTheInsetsAndDrawsBarsToTheEdge) {
    const SafeAreaCase& c = GetParam();
    world.screen() = c.screen;
    const engine::Transform* element = elements.at(c.element)->transform();
    ExpectRect(Canvas::ScreenRect(element), c.laidOut, "laid out");
    ExpectRect(Canvas::DrawnRect(element), c.drawn, "drawn");
}

// On kNotched the safe area is 1170 x 2289 from y = 141: 1170 / 1080 canvas pixels a unit.
constexpr float kUnit = 1170.0f / 1080.0f;

// The safe area ends at 2532 - 102 = 2430, so the bottom bar starts 150 units above that and gains
// 102 pixels when drawn. The stretched panel stops short of the safe area on all four sides, so
// both of its rects are the same.
INSTANTIATE_TEST_SUITE_P(
    Notches, CanvasSafeArea,
    ::testing::Values(
        SafeAreaCase{"cornerButtonClearsTheNotch",
                     kNotched,
                     "topLeft",
                     {{20 * kUnit, 141 + 30 * kUnit}, {100 * kUnit, 50 * kUnit}},
                     {{20 * kUnit, 141 + 30 * kUnit}, {100 * kUnit, 50 * kUnit}}},
        SafeAreaCase{"topBarRunsUnderTheNotch",
                     kNotched,
                     "bar",
                     {{0, 141}, {1170, 200 * kUnit}},
                     {{0, 0}, {1170, 141 + 200 * kUnit}}},
        SafeAreaCase{"bottomBarRunsUnderTheHomeIndicator",
                     kNotched,
                     "bottomBar",
                     {{0, 2430 - 150 * kUnit}, {1170, 150 * kUnit}},
                     {{0, 2430 - 150 * kUnit}, {1170, 102 + 150 * kUnit}}},
        SafeAreaCase{"backdropCoversTheWholeScreen",
                     kNotched,
                     "backdrop",
                     {{0, 141}, {1170, 2289}},
                     {{0, 0}, {1170, 2532}}},
        SafeAreaCase{"insetPanelStaysPut",
                     kNotched,
                     "stretch",
                     {{50 * kUnit, 141 + 100 * kUnit}, {1170 - 100 * kUnit, 2289 - 200 * kUnit}},
                     {{50 * kUnit, 141 + 100 * kUnit}, {1170 - 100 * kUnit, 2289 - 200 * kUnit}}},
        // Sideways the notch is on the left or right: a full-height column runs under it and
        // under the home indicator below.
        SafeAreaCase{"sidewaysColumnRunsUnderTheNotch",
                     kNotchedSideways,
                     "leftColumn",
                     {{141, 0}, {120 * (1107.0f / 1920.0f), 1107}},
                     {{0, 0}, {141 + 120 * (1107.0f / 1920.0f), 1170}}},
        SafeAreaCase{"sidewaysTopBar",
                     kNotchedSideways,
                     "bar",
                     {{141, 0}, {2250, 200 * (1107.0f / 1920.0f)}},
                     {{0, 0}, {2532, 200 * (1107.0f / 1920.0f)}}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& c) { return std::string(c.param.name); });

TEST(Canvas, ScaleKeepsTheReferenceWidthOnEveryPortraitScreen) {
    engine::World world;
    for (engine::Screen screen : {kReference, kTall, kHalf, engine::Screen{1440, 3200}}) {
        world.screen() = screen;
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor() * Canvas::kReferenceWidth,
                        static_cast<float>(screen.width));
        // A taller screen gets more canvas units: 1440 x 3200 has a scale of 1.333 and is 2400
        // units high.
        EXPECT_GE(Canvas::Size().y, Canvas::kReferenceHeight);
    }
    // A short, wide screen fits the reference height instead.
    world.screen() = {1080, 1200};
    // 1200 / 1920 = 0.625 is less than 1080 / 1080 = 1, so the height sets the scale and the
    // canvas becomes 1080 / 0.625 = 1728 units wide.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor() * Canvas::kReferenceHeight, 1200.0f);
    EXPECT_FLOAT_EQ(Canvas::Size().x * Canvas::ScaleFactor(), 1080.0f);
}

TEST(Canvas, NestedCanvasIsMeasuredFromTheRootCanvas) {
    engine::World world;
    auto* root = GameObject::Create("Canvas");
    Canvas* outer = root->AddComponent<Canvas>();
    auto* inner = GameObject::Create("Inner", root->transform());
    auto* rect = inner->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = {300, 300};
    inner->AddComponent<Canvas>();

    // The inner object carries a canvas of its own, yet the outermost one is its root.
    EXPECT_EQ(Canvas::RootOf(inner), outer);
    EXPECT_EQ(Canvas::RootOf(GameObject::Create("loose")), nullptr);
    Canvas::Rect placed = Canvas::ScreenRect(rect);
    // The box stands on the bottom edge of the default 1080 x 1920 screen, so its top is at 1920 -
    // 300 = 1620.
    EXPECT_EQ(placed.position, glm::vec2(0, 1620));
    EXPECT_EQ(placed.size, glm::vec2(300, 300));
}

}  // namespace
