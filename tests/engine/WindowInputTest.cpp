/*
 * Checks how window events become the input that a game frame sees. Presses, moves, releases, keys
 * and lost focus go into a WindowInput, Deliver passes them on to a world, and BeginFrame on that
 * world's input turns them into the frame's state. Flags for a press, a release or the back button
 * last one frame, while a held pointer stays held across frames until it is released or focus is
 * lost.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/input/WindowInput.hpp"

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    // What the game's next frame sees.
    engine::Input& NextFrame() {
        // Deliver has to come first, because BeginFrame takes up what has arrived by then. The
        // reference returned is to the same Input each time, so a test must read one frame's
        // values before it asks for the next.
        input.Deliver(world);
        world.input().BeginFrame();
        return world.input();
    }

    engine::World world;
    engine::WindowInput input;
};

TEST_F(WindowInputTest, AClickWithinOneFrameIsADownAndAnUp) {
    input.PressPointer({10.0f, 20.0f});
    input.MovePointer({12.0f, 22.0f});
    input.ReleasePointer({14.0f, 24.0f});
    engine::Input& frame = NextFrame();
    EXPECT_TRUE(frame.GetPointerDown());
    EXPECT_TRUE(frame.GetPointerUp());
    // Both edges are reported, but the release has already ended the hold by the time the frame is
    // read.
    EXPECT_FALSE(frame.GetPointer());
    EXPECT_EQ(frame.pointerDownPosition(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(frame.pointerUpPosition(), glm::vec2(14.0f, 24.0f));
}

TEST_F(WindowInputTest, InAColumnTheGameSeesItsOwnPointsAndTheBandsTouchNothing) {
    // A 1000 x 560 window showing the game in its middle.
    input.SetArea(engine::ScreenColumn::Fit({1000, 560}));
    // The game starts at x 342, so a press at 100 is outside it and is dropped, and the release
    // that follows it is dropped as well.
    input.PressPointer({100.0f, 300.0f});  // the band on the left
    input.ReleasePointer({100.0f, 300.0f});
    engine::Input& band = NextFrame();
    EXPECT_FALSE(band.GetPointerDown());
    EXPECT_FALSE(band.GetPointerUp());

    // Window x becomes game x by taking off 342: 400 gives 58 and 700 gives 358. The second point
    // is past the game's right edge, yet the drag goes on and its position is not clamped, because
    // the press began inside. The column has the window's full height, so y is unchanged.
    input.PressPointer({400.0f, 300.0f});
    input.MovePointer({700.0f, 320.0f});  // dragged out into the right band
    engine::Input& drag = NextFrame();
    EXPECT_EQ(drag.pointerDownPosition(), glm::vec2(58.0f, 300.0f));
    EXPECT_EQ(drag.pointerPosition(), glm::vec2(358.0f, 320.0f));
    // Losing focus brings no position, so the release uses the last one of the drag, already in
    // the game's own points.
    input.LoseFocus();
    engine::Input& lost = NextFrame();
    EXPECT_TRUE(lost.GetPointerUp());
    EXPECT_EQ(lost.pointerUpPosition(), glm::vec2(358.0f, 320.0f));
}

TEST_F(WindowInputTest, DragsMoveThePointerAndHoveringDoesNot) {
    input.MovePointer({50.0f, 50.0f});
    // Without a press the move is not passed on, so the position keeps its initial zero.
    EXPECT_EQ(NextFrame().pointerPosition(), glm::vec2(0.0f));

    input.PressPointer({50.0f, 50.0f});
    input.MovePointer({60.0f, 55.0f});
    // Two moves in one frame leave only the later position to be seen.
    input.MovePointer({70.0f, 60.0f});
    engine::Input& frame = NextFrame();
    EXPECT_TRUE(frame.GetPointer());
    EXPECT_EQ(frame.pointerPosition(), glm::vec2(70.0f, 60.0f));
    // A second press while held (another button's bounce) is not a second touch.
    input.PressPointer({80.0f, 60.0f});
    EXPECT_FALSE(NextFrame().GetPointerDown());
}

TEST_F(WindowInputTest, LosingFocusWhileHeldReleasesWhereThePointerLastWas) {
    input.PressPointer({5.0f, 5.0f});
    input.MovePointer({30.0f, 40.0f});
    // Uses up the press and the move, so the next frame has only the release to report.
    NextFrame();
    input.LoseFocus();
    engine::Input& frame = NextFrame();
    EXPECT_TRUE(frame.GetPointerUp());
    EXPECT_FALSE(frame.GetPointer());
    EXPECT_EQ(frame.pointerUpPosition(), glm::vec2(30.0f, 40.0f));
    // Nothing is held any more, so a second loss of focus must not make another release.
    input.LoseFocus();
    EXPECT_FALSE(NextFrame().GetPointerUp());
}

// The window only reports back; whether it closes a screen or leaves is the game's to say.
TEST(WindowInputBackTest, BackReachesTheGameForOneFrameAndQuitsNothingByItself) {
    // Both settings must give the same result here, each with its own world and input so that
    // nothing carries over between rounds.
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "leaves" : "stays");
        engine::World own;
        engine::WindowInput keys;
        own.application().SetBackButtonLeavesApp(leaves);
        keys.PressBack();
        keys.Deliver(own);
        own.input().BeginFrame();
        EXPECT_TRUE(own.input().backPressed());
        EXPECT_FALSE(own.application().quitRequested());
        // With no new delivery before it, this frame must drop the back press by itself.
        own.input().BeginFrame();
        EXPECT_FALSE(own.input().backPressed());
    }
}

TEST_F(WindowInputTest, TheCloseButtonQuitsCleanly) {
    // A delivery with no close request must not quit, so the request below is what makes the
    // difference.
    input.Deliver(world);
    EXPECT_FALSE(world.application().quitRequested());
    input.RequestClose();
    input.Deliver(world);
    EXPECT_TRUE(world.application().quitRequested());
    EXPECT_FALSE(world.application().failed());
}

TEST_F(WindowInputTest, KeysReachTheNextFrameInOrderAndEscapeIsAlsoBack) {
    input.PressKey({"ArrowLeft", false});
    input.PressKey({"Tab", true});
    input.PressKey({"Escape", false});
    // The counter runs on across deliveries, so the test compares the difference. Escape counts
    // once although it shows up both as a key and as back.
    const uint64_t before = input.eventsDelivered();
    engine::Input& frame = NextFrame();
    EXPECT_EQ(input.eventsDelivered() - before, 3u);
    const std::vector<engine::KeyEvent> expected{
        {"ArrowLeft", false}, {"Tab", true}, {"Escape", false}};
    EXPECT_EQ(frame.keys(), expected);
    EXPECT_TRUE(frame.backPressed());
    EXPECT_FALSE(frame.GetPointerDown());
    // Read once: the frame after has none.
    engine::Input& after = NextFrame();
    EXPECT_TRUE(after.keys().empty());
    EXPECT_FALSE(after.backPressed());
}

TEST(KeyNames, AreTheBrowsersWithShiftApartAndAnythingElseIsUnknown) {
    struct Case {
        const char* name;
        std::optional<engine::KeyEvent> key;
        const char* readBack;
    };
    // A capital letter is the small one with shift, so "U" reads back as "Shift+u". "Space" and "
    // " give the same key, which reads back as "Space". Names must match exactly: a wrong case, a
    // trailing space or a doubled "Shift+" is refused. A refused name has no key to read back, so
    // its last column is not used.
    const Case cases[] = {
        {"ArrowLeft", engine::KeyEvent{"ArrowLeft", false}, "ArrowLeft"},
        {"Shift+Tab", engine::KeyEvent{"Tab", true}, "Shift+Tab"},
        {"Space", engine::KeyEvent{" ", false}, "Space"},
        {" ", engine::KeyEvent{" ", false}, "Space"},
        {"u", engine::KeyEvent{"u", false}, "u"},
        {"U", engine::KeyEvent{"u", true}, "Shift+u"},
        {"Shift+1", engine::KeyEvent{"1", true}, "Shift+1"},
        {"0", engine::KeyEvent{"0", false}, "0"},
        {"Escape", engine::KeyEvent{"Escape", false}, "Escape"},
        {"", std::nullopt, ""},
        {"Shift+", std::nullopt, ""},
        {"arrowleft", std::nullopt, ""},
        {"Enter ", std::nullopt, ""},
        {"!", std::nullopt, ""},
        {"\xc3\xa9", std::nullopt, ""},
        {"Shift+Shift+a", std::nullopt, ""},
        {"F1", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::KeyEvent> parsed = engine::ParseKeyName(c.name);
        EXPECT_EQ(parsed, c.key);
        if (parsed) {
            EXPECT_EQ(engine::KeyName(*parsed), c.readBack);
            // The text may differ from what was parsed, as with "U", so the round trip compares
            // key events and not names.
            EXPECT_EQ(engine::ParseKeyName(engine::KeyName(*parsed)), parsed);
        }
    }
}

}  // namespace
