/*
 * Drives the UI event system through a real world: pointer events are queued on the world's input,
 * a tick processes them, and the tests read which buttons clicked and whether the UI claimed the
 * pointer. Buttons made by the fixture's AddButton append their names to one shared list, so an
 * exact comparison with that list catches missing, extra and doubled clicks alike. The list keeps
 * growing until a test clears it. Direct queries such as raycasts, screen centres and finger reach
 * are checked against the same layout, some of them with no tick before them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "tests/engine/Probe.hpp"

namespace {

using engine::Button;
using engine::GameObject;
using engine::PointerEvent;
using engine::RectTransform;
using engine::UIEventSystem;

constexpr float kDt = 1.0f / 60.0f;

// A portrait 1080 x 1920 screen (one pixel per reference unit) with a canvas and the event system.
class UIPointer : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so there is already a world when the
    // objects are created.
    UIPointer() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        eventSystem = GameObject::Create("EventSystem");
        eventSystem->AddComponent<UIEventSystem>();
    }

    // A widget of the given size whose centre is at a screen point.
    GameObject* Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, (parent ? parent : canvas)->transform());
        auto* rect = object->AddComponent<RectTransform>();
        // Both anchors sit on the parent's top-left corner and y grows upwards there, so a screen
        // point measured down from the top has its y negated: {540, 960} becomes {540, -960}. A
        // test that changes the anchors must set anchoredPosition again.
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->anchoredPosition = {centre.x, -centre.y};
        rect->sizeDelta = size;
        return object;
    }

    Button* AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size = {200, 100}) {
        auto* button = Widget(name, centre, size)->AddComponent<Button>();
        // The name is captured by value because the listener runs in a later tick, when the
        // caller's string may be gone.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Pointer(PointerEvent::Type type, glm::vec2 at) { world.input().Queue({type, at}); }
    // Both events reach the same tick, so a whole tap has to be resolved within one frame. Tests
    // of longer presses queue the events themselves and tick between them.
    void Tap(glm::vec2 at) {
        Pointer(PointerEvent::Type::Down, at);
        Pointer(PointerEvent::Type::Up, at);
        world.Tick(kDt);
    }

    // Before the world: probes still write here while the world tears them down.
    std::vector<std::string> calls;
    engine::World world;
    GameObject* canvas = nullptr;
    GameObject* eventSystem = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UIPointer, TapOnAButtonClicksItAndKeepsTheTapFromTheWorld) {
    AddButton("play", {540, 960});
    // The button covers x 440 to 640 and y 910 to 1010, so this point is inside it but away from
    // its centre.
    Tap({600, 990});
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
    EXPECT_TRUE(world.input().pointerOverUI());

    // The flag lasts one frame only.
    world.Tick(kDt);
    EXPECT_FALSE(world.input().pointerOverUI());
}

TEST_F(UIPointer, TapOnANonInteractableButtonIsTakenButDoesNotClick) {
    AddButton("undo", {540, 960})->interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.input().pointerOverUI());
}

TEST_F(UIPointer, TapBesideEveryWidgetHitsNothing) {
    AddButton("play", {540, 960});
    // The button ends at y 1010, so this point is 90 pixels below it.
    Tap({540, 1100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(world.input().pointerOverUI());
    EXPECT_EQ(UIEventSystem::Raycast({540, 1100}), nullptr);
}

TEST_F(UIPointer, GameCodeOfDefaultOrderSeesTheClaimEvenWhenCreatedFirst) {
    // Switching off the fixture's system leaves only the one created below, after the probe's
    // object. If updates simply ran in creation order, the probe would read the flag before the
    // tap was handled and seen would stay false.
    eventSystem->SetActive(false);
    bool seen = false;
    auto* probe = GameObject::Create("Game")->AddComponent<enginetest::Probe>(&calls, "game");
    probe->onUpdate = [&](enginetest::Probe&) { seen = world.input().pointerOverUI(); };
    GameObject::Create("LateEventSystem")->AddComponent<UIEventSystem>();
    AddButton("play", {540, 960});
    Tap({540, 960});
    EXPECT_TRUE(seen);
}

TEST_F(UIPointer, ASecondEventSystemDoesNotClickAgain) {
    // Both systems are active for the same queued tap; if each handled it, the list would hold
    // "buy" twice.
    GameObject::Create("SecondEventSystem")->AddComponent<UIEventSystem>();
    AddButton("buy", {540, 960});
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"buy"});
}

TEST_F(UIPointer, TheWidgetDrawnLastIsOnTop) {
    AddButton("under", {540, 960});
    AddButton("over", {540, 960});
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});

    // A panel drawn above both takes the tap for itself, unless it lets taps through.
    auto* panel = Widget("panel", {540, 960}, {1080, 1920})->AddComponent<engine::Image>();
    // The first tap's "over" is still in the list and would fail the empty check below.
    clicks.clear();
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.input().pointerOverUI());

    panel->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});
}

// Under a notch a screen-wide panel is drawn to the top edge, so a tap there must not slip past
// it to the board behind; a button keeps to the safe area.
TEST_F(UIPointer, ABackdropUnderTheNotchTakesTapsThereTooAndButtonsStayClear) {
    world.screen().safeArea = {120, 0, 60, 0};
    // The zero size matters: once the anchors span the parent, sizeDelta is added to that span, so
    // zero makes the backdrop exactly as large as the area it stretches over.
    auto* backdrop = Widget("backdrop", {540, 960}, {0, 0});
    auto* rect = backdrop->GetComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // Widget set {540, -960} for a corner anchor. Left in place, that offset would shift the
    // stretched panel half a screen sideways and down.
    rect->anchoredPosition = {0, 0};
    backdrop->AddComponent<engine::Image>();
    EXPECT_EQ(UIEventSystem::Raycast({540, 40}), backdrop);
    EXPECT_EQ(UIEventSystem::Raycast({540, 1900}), backdrop);

    Button* corner = AddButton("back", {100, 50}, {200, 100});
    std::optional<glm::vec2> centre = UIEventSystem::ScreenCentre(corner);
    ASSERT_TRUE(centre);
    // The button is 100 units high, so taking half of that, scaled to pixels, from the centre
    // gives its top edge, which must not be above y 120.
    EXPECT_GE(centre->y - 50.0f * engine::Canvas::ScaleFactor(), 120.0f);
    // At the place it was asked for, the button would cover y 0 to 100 and take this tap; the miss
    // shows that it was moved down.
    Tap({100, 60});
    EXPECT_TRUE(clicks.empty());
    Tap(*centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(UIPointer, ACanvasOfHigherSortingOrderIsOnTopOfAnEarlierOne) {
    AddButton("hud", {540, 960});
    auto* overlay = GameObject::Create("Overlay");
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    auto* shield = GameObject::Create("shield", overlay->transform());
    auto* rect = shield->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    shield->AddComponent<engine::Image>();

    // Created later, but sorted below the HUD.
    overlayCanvas->sortingOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"hud"});

    // Only the sorting order differs from the first tap, so it alone decides which canvas wins,
    // whatever the order of creation.
    overlayCanvas->sortingOrder = 1;
    clicks.clear();
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(UIEventSystem::Raycast({540, 960}), shield);
}

TEST_F(UIPointer, HiddenButtonsAreNeitherHitNorVisible) {
    Button* shop = AddButton("shop", {540, 960});
    shop->gameObject()->SetActive(false);
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(world.input().pointerOverUI());
    EXPECT_EQ(UIEventSystem::FindVisibleButton("shop"), nullptr);

    // The button is active again before its canvas goes off, so the canvas alone accounts for the
    // next results. The canvas is likewise switched back on before the button is detached.
    shop->gameObject()->SetActive(true);
    canvas->SetActive(false);
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(UIEventSystem::VisibleButtons().empty());

    // A button outside every canvas is not part of the screen UI at all.
    canvas->SetActive(true);
    shop->transform()->SetParent(nullptr);
    EXPECT_EQ(UIEventSystem::FindVisibleButton("shop"), nullptr);
    EXPECT_EQ(UIEventSystem::ScreenCentre(shop), std::nullopt);
}

// Where a finger would press each button, or why none can; a real tap at the point given clicks
// that button and nothing else.
TEST_F(UIPointer, FingerReachIsTheCentreOnlyWhereATapThereWouldClickTheButton) {
    struct Case {
        const char* name;
        glm::vec2 centre;
        const char* why;  // empty: reachable at its centre
    };
    // The buttons are 200 x 100. A centre at x 1080, exactly the screen's width, still counts as
    // on screen although half the button hangs outside. The one at x 1260 starts at 1160 and the
    // one at y -60 ends at -10, so neither shows at all. The shield covers x 340 to 740 and y 1550
    // to 1850, which hides the whole button at {540, 1700}.
    const Case cases[] = {
        {"middle", {540, 960}, ""},
        {"onTheEdge", {1080, 300}, ""},
        {"pastTheRight",
         {1260, 1600},
         "is off screen: its centre is at 1260, 1600 on a 1080 x 1920 screen"},
        {"aboveTheTop",
         {300, -60},
         "is off screen: its centre is at 300, -60 on a 1080 x 1920 screen"},
        {"underTheShield", {540, 1700}, "is covered by shield"},
        {"poppingIn", {540, 400}, "has no area to tap"},
    };
    for (const Case& c : cases) {
        AddButton(c.name, c.centre);
    }
    // A zero scale takes away the button's area but leaves it active.
    UIEventSystem::FindVisibleButton("poppingIn")->transform()->SetLocalScale(glm::vec3(0.0f));
    // Drawn after the buttons, so on top of the last one's place.
    auto* shield = Widget("shield", {540, 1700}, {400, 300});
    shield->AddComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = UIEventSystem::FindVisibleButton(c.name);
        // Each case has to be found, so a visible button is one that is active under an active
        // canvas, not one that can be reached: the off-screen, covered and zero-scaled buttons are
        // found too.
        ASSERT_NE(button, nullptr);
        UIEventSystem::Reach reach = UIEventSystem::FingerReach(button);
        EXPECT_EQ(reach.why, c.why);
        // An unreachable button has a reason and no point, so there is nothing to tap and the rest
        // of the round is skipped.
        if (*c.why != '\0') {
            EXPECT_FALSE(reach.point);
            continue;
        }
        ASSERT_TRUE(reach.point);
        EXPECT_EQ(*reach.point, c.centre);
        clicks.clear();
        Tap(*reach.point);
        EXPECT_EQ(clicks, std::vector<std::string>{c.name});
    }
}

TEST_F(UIPointer, PressAndReleaseInLaterFramesClickOnlyOverTheSameButton) {
    AddButton("a", {300, 960});
    AddButton("b", {800, 960});
    Pointer(PointerEvent::Type::Down, {300, 960});
    world.Tick(kDt);
    EXPECT_TRUE(clicks.empty());
    // This is about 14 pixels from the press and still inside the button, which covers x 200 to
    // 400 and y 910 to 1010, so the release need not be at the very point of the press.
    Pointer(PointerEvent::Type::Up, {310, 970});
    world.Tick(kDt);
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});

    // Dragged off onto another button: neither is clicked.
    clicks.clear();
    Pointer(PointerEvent::Type::Down, {300, 960});
    world.Tick(kDt);
    Pointer(PointerEvent::Type::Up, {800, 960});
    world.Tick(kDt);
    EXPECT_TRUE(clicks.empty());

    // Pressed on empty space and released on a button: no click either.
    Pointer(PointerEvent::Type::Down, {540, 100});
    world.Tick(kDt);
    Pointer(PointerEvent::Type::Up, {800, 960});
    world.Tick(kDt);
    EXPECT_TRUE(clicks.empty());
}

// The distance is 200 pixels on this screen, measured in a straight line from the press, and
// reaching it once rules out the click for the rest of that press.
TEST_F(UIPointer, APressThatTravelsTheDragDistanceClicksNothing) {
    // Wide enough that every path below ends on the button it began on.
    AddButton("buy", {540, 960}, {800, 300});
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // one point a frame after the press at the first
        bool clicks;
    };
    // The button covers x 140 to 940 and y 810 to 1110. 739 - 540 = 199 still clicks, while 740 -
    // 540 = 200 does not. The path out and back ends where it began but was 250 away on the way,
    // so the farthest point counts, not the last. The diagonal moves 150 on each axis, about 212
    // in a straight line, so comparing each axis with 200 would wrongly let it click. The wobble
    // never gets farther than about 28.
    const Case cases[] = {
        {"a tap", {{540, 960}}, true},
        {"a wobble", {{540, 960}, {560, 980}, {530, 950}}, true},
        {"one pixel short", {{540, 960}, {739, 960}}, true},
        {"a swipe of exactly the distance", {{540, 960}, {740, 960}}, false},
        {"a swipe to the left", {{800, 960}, {700, 960}, {560, 960}}, false},
        {"out past the distance and back", {{540, 960}, {540 + 250, 960}, {540, 960}}, false},
        {"a diagonal drag", {{400, 900}, {550, 1050}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Pointer(PointerEvent::Type::Down, c.path.front());
        world.Tick(kDt);
        // Point 0 was the press, so the moves start at 1. A path of one point sends no move and is
        // released where it was pressed, one frame later.
        for (size_t i = 1; i < c.path.size(); ++i) {
            Pointer(PointerEvent::Type::Move, c.path[i]);
            world.Tick(kDt);
        }
        Pointer(PointerEvent::Type::Up, c.path.back());
        world.Tick(kDt);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
    }
}

TEST_F(UIPointer, ReleaseAndNewPressInOneFrameEndTheOldPressFirst) {
    AddButton("a", {300, 960});
    Pointer(PointerEvent::Type::Down, {300, 960});
    world.Tick(kDt);
    // The events are handled in the order queued: the release completes the click on the button
    // before the new press replaces what was pressed.
    Pointer(PointerEvent::Type::Up, {300, 960});
    Pointer(PointerEvent::Type::Down, {900, 100});
    world.Tick(kDt);
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
    // Nothing lies at {900, 100}, so the flag follows the newer press and not the release over the
    // button.
    EXPECT_FALSE(world.input().pointerOverUI());
}

TEST_F(UIPointer, AChildGraphicClicksTheButtonItBelongsTo) {
    Button* restart = AddButton("restart", {540, 960});
    auto* icon = Widget("icon", {0, 0}, {80, 80}, restart->gameObject());
    auto* rect = icon->GetComponent<RectTransform>();
    // Widget anchors to the parent's top-left corner; moving the anchors to the middle with no
    // offset puts the icon on the button's centre, {540, 960}.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    icon->AddComponent<engine::Image>();

    // The raycast reports the graphic itself, so finding the button is a separate step that goes
    // up from the icon to its parent.
    EXPECT_EQ(UIEventSystem::Raycast({540, 960}), icon);
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"restart"});
}

TEST_F(UIPointer, ListsAndFindsWhatIsOnScreen) {
    AddButton("restartButton", {200, 100});
    AddButton("undoButton", {880, 100})->interactable = false;
    Button* hidden = AddButton("shopButton", {540, 1800});
    hidden->gameObject()->SetActive(false);
    auto* caption = Widget("levelText", {540, 300}, {600, 100})->AddComponent<engine::Text>();
    caption->text = "Level 3";

    std::vector<std::string> names;
    for (Button* button : UIEventSystem::VisibleButtons()) {
        names.push_back(button->gameObject()->name());
    }
    // The button that is not interactable is listed and the inactive one is not. The comparison
    // also fixes the order, which here is the order of creation.
    EXPECT_EQ(names, (std::vector<std::string>{"restartButton", "undoButton"}));
    // Stops the test if the list is empty, since the next line reads its first element.
    ASSERT_EQ(UIEventSystem::VisibleTexts().size(), 1u);
    EXPECT_EQ(UIEventSystem::VisibleTexts()[0], caption);
    EXPECT_NE(UIEventSystem::FindVisibleButton("undoButton"), nullptr);
    EXPECT_EQ(UIEventSystem::FindVisibleButton("shopButton"), nullptr);
    EXPECT_EQ(UIEventSystem::ScreenCentre(UIEventSystem::FindVisibleButton("restartButton")),
              glm::vec2(200, 100));
}

TEST_F(UIPointer, ScreenCentreOfAButtonInAStripIsWhereTheStripPutsIt) {
    // The strip covers x 240 to 840 and its three children are 200 wide, so they fill it exactly:
    // the third covers 640 to 840, with its centre at 740. No tick comes before the query, so the
    // answer cannot depend on a frame having laid out the strip.
    GameObject* strip = Widget("strip", {540, 960}, {600, 100});
    strip->AddComponent<engine::HorizontalLayoutGroup>();
    for (const char* name : {"first", "second", "third"}) {
        auto* object = GameObject::Create(name, strip->transform());
        // Only the size is set; the position is left to the layout group.
        object->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        object->AddComponent<Button>();
    }
    Button* third = UIEventSystem::FindVisibleButton("third");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(UIEventSystem::ScreenCentre(third), glm::vec2(740, 960));
}

}  // namespace
