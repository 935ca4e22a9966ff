#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.hpp"
#include "engine/render/ScreenColumn.hpp"

namespace engine {

class World;

// What a desktop window's events mean to the game: the left mouse button (and the first touch,
// which the system hands on as that button) is the primary pointer; keys (and gamepad buttons,
// read as keys) go on to the game, Escape being the back button; the close button quits. Points are
// framebuffer pixels. Events gather here while the window polls and reach the world in one go,
// before the frame that reads them.
//
// Where the game is drawn in a column of the window, the game sees its points from the column's
// corner, and a press in the bands beside it touches nothing.
class WindowInput {
public:
    // The column the game is drawn in; an empty one (the default) is the whole window.
    void SetArea(const ScreenColumn& area) { area_ = area; }

    void PressPointer(glm::vec2 point);
    void MovePointer(glm::vec2 point);
    void ReleasePointer(glm::vec2 point);
    // The window lost focus: a held pointer would never see its release, so it ends here.
    void LoseFocus();
    void PressBack() { back_ = true; }
    void PressKey(KeyEvent key) { keys_.push_back(std::move(key)); }
    void RequestClose() { close_ = true; }

    bool pointerHeld() const { return held_; }
    // Presses, drags, releases, keys and back presses handed to the game so far.
    uint64_t eventsDelivered() const { return delivered_; }

    // Queues the gathered events into the world's input. Back leaves the app when the
    // application says it should; closing always quits.
    void Deliver(World& world);

private:
    glm::vec2 ToGame(glm::vec2 point) const { return point - glm::vec2(area_.origin); }

    ScreenColumn area_;
    std::vector<PointerEvent> pending_;
    std::vector<KeyEvent> keys_;
    glm::vec2 last_{0.0f};
    bool held_ = false;
    bool back_ = false;
    bool close_ = false;
    uint64_t delivered_ = 0;
};

}  // namespace engine
