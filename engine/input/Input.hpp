#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One primary-pointer event (first touch or left mouse button), in screen pixels with the
// origin at the top-left corner.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    glm::vec2 position{0.0f};
};

// One key press, named as the browser's KeyboardEvent.key names it for a keyboard without
// modifiers ("ArrowLeft", "Enter", "Tab", "Escape", " ", "u", "1"), with Shift apart: Shift+1
// is "1" with `shift`, whatever the layout prints on that key. Gamepads are read as keys too.
struct KeyEvent {
    std::string key;
    bool shift = false;

    bool operator==(const KeyEvent&) const = default;
};

// The primary pointer and the keys as the game sees them during one frame. Platform layers and
// automation queue events; the world applies them at the start of the next frame.
class Input {
public:
    void Queue(PointerEvent event) { queued_.push_back(event); }
    void QueueBack() { backQueued_ = true; }
    // Escape is the back button as well as a key.
    void QueueKey(KeyEvent event);

    // Applies the queued events for the frame that begins; true when there were any.
    bool BeginFrame();

    bool GetPointerDown() const { return down_; }
    bool GetPointerUp() const { return up_; }
    bool GetPointer() const { return held_; }
    glm::vec2 pointerPosition() const { return position_; }
    glm::vec2 pointerDownPosition() const { return downPosition_; }
    glm::vec2 pointerUpPosition() const { return upPosition_; }
    bool backPressed() const { return back_; }
    // The keys pressed since the last frame, in the order they came.
    const std::vector<KeyEvent>& keys() const { return keys_; }

    // The UI sets this when the pointer went down over one of its widgets this frame, so the
    // world behind it does not take the same tap.
    bool pointerOverUI() const { return overUI_; }
    void SetPointerOverUI(bool over) { overUI_ = over; }

private:
    std::vector<PointerEvent> queued_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<KeyEvent> keys_;
    bool backQueued_ = false;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    bool back_ = false;
    bool overUI_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 downPosition_{0.0f};
    glm::vec2 upPosition_{0.0f};
};

}  // namespace engine
