#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/World.hpp"
#include "engine/input/WindowInput.hpp"

namespace engine {

class World;

// The page's canvas (`#canvas`) with its WebGL2 context, which is OpenGL ES 3.0 to the renderer.
// The primary pointer (the mouse, or the first finger down) is the game's pointer, in canvas
// pixels; other fingers are ignored until it lifts. Escape and the history's back (Android's back
// button) are the device's back button, which reaches the game as a back press but never ends
// it: a web page cannot leave itself as an app does, and a game that stopped would leave a dead
// page. Keys, and the standard gamepad's buttons, reach the game as keys. The browser may take the
// context away (memory pressure, a GPU reset) and give it back later, empty: whoever draws drops
// what it made in the context and makes it all again once it returns. Only one exists at a time:
// the page's listeners reach the one that is open.
class WebCanvas {
public:
    // The canvas keeps what was drawn into it from frame to frame (until it changes size or its
    // context is lost), so a frame may redraw only what changed.
    static constexpr bool kKeepsPixels = true;
    // The most pixels the 3D is drawn at (the UI is drawn at all of the canvas's): a 390 x 844
    // phone at 3 pixels a point has 2.96 million, and its 3D at 2 pixels a point, 1.32 million,
    // draws the dancing largest board in about two thirds of the time with its text as sharp
    // (bench/RenderBench.cpp, BM_DanceFramePhone).
    static constexpr int kWorldPixelBudget = 1'316'640;

    // The canvas with its context current; null with a reason when the browser has no WebGL2.
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Gives the canvas as many pixels as it covers on the device's screen (its page size times the
    // device pixel ratio), so high-DPI phones draw sharp, and measures its safe area; the size it
    // now has.
    glm::ivec2 FitToPage();
    // Hands the pointer events and back presses since the last call to the world.
    void DeliverInput(World& world);
    // Fills the canvas with one colour (when nothing draws over it).
    void Clear(glm::vec4 colour);
    // Called once, while the browser handles the end of the player's first tap or click: the
    // moment a page may start its sound.
    void OnFirstRelease(std::function<void()> callback) { firstRelease_ = std::move(callback); }

    glm::ivec2 size() const { return size_; }
    // The browser took the context away: nothing drawn is shown until it is given back.
    bool contextLost() const { return contextLost_; }
    // How many times the context was given back, each time without any of the objects made in
    // it before.
    int contextRestores() const { return contextRestores_; }
    // How far the screen's notch, rounded corners and home indicator reach into the canvas, in
    // canvas pixels, as of the last FitToPage.
    const Insets& safeArea() const { return safeArea_; }
    // Presses, drags, releases and back presses the page has handed in so far, delivered or not.
    uint64_t inputEvents() const { return inputEvents_; }

    // From the page's listeners.
    void PointerDown(glm::vec2 point) {
        ++inputEvents_;
        input_.PressPointer(point);
    }
    void PointerMove(glm::vec2 point) {
        ++inputEvents_;
        input_.MovePointer(point);
    }
    void PointerUp(glm::vec2 point);
    void LoseFocus() { input_.LoseFocus(); }
    // A key or a gamepad button, by its KeyEvent name; Escape is also the back button.
    void PressKey(KeyEvent key) {
        ++inputEvents_;
        input_.PressKey(std::move(key));
    }
    void PressBack() {
        ++inputEvents_;
        backPressed_ = true;
    }
    void LoseContext() { contextLost_ = true; }
    void RestoreContext();

private:
    WebCanvas() = default;

    int context_ = 0;
    glm::ivec2 size_{0};
    Insets safeArea_;
    WindowInput input_;
    uint64_t inputEvents_ = 0;
    bool backPressed_ = false;
    bool contextLost_ = false;
    int contextRestores_ = 0;
    std::function<void()> firstRelease_;
};

}  // namespace engine
