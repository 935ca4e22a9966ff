#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class FlaskComponent;

// Play by keys (and a gamepad, read as keys): a focus that moves over the flasks and the
// buttons of whatever screen is up, drawn as a ring around what has it. The bindings are
// docs/CONTROLS.md's table.
//
// Every button a finger could press (active, interactable, its centre on screen and not under
// anything drawn over it: UIEventSystem::FingerReach) is a stop for Tab, so a new button is
// reachable without a word here. The flasks are stops while the board can be tapped. A player
// who never presses a key sees nothing: the focus and its ring appear with the first key and go
// with the next tap, and stay on through the game's screens and levels meanwhile.
class KeyboardFocus : public engine::Cloneable<KeyboardFocus> {
public:
    // What has the focus: a flask (its index in the board's list) or a button; neither while the
    // player plays by pointer.
    struct Target {
        int flask = -1;
        engine::Button* button = nullptr;
    };
    static Target Current();

    // The flasks a finger could tap, in reading order: the rows from the top of the screen down,
    // each from left to right. Indexes into the board's list.
    static std::vector<std::vector<int>> FlaskRows();
    // The buttons a finger could press, in reading order.
    static std::vector<engine::Button*> ButtonStops();

protected:
    void Start() override;
    void Update() override;

private:
    void Handle(const engine::KeyEvent& key);
    void MoveAlongFlasks(int step);
    void MoveAcrossRows(int step);
    void MoveAlongButtons(int step);
    void FocusFlaskNumber(int number);
    void Press();
    void PressNamed(const std::string& objectName);
    // Keeps the focus on a stop: one that stopped being one passes it to the stop nearest to
    // where it was.
    void Settle();
    std::optional<engine::Canvas::Rect> TargetRect() const;
    void DrawRing();
    // Says what the focus moved to, once for each move, for a player who cannot see the ring.
    void SayTarget();

    int flask_ = -1;
    engine::Weak<engine::Button> button_;
    // Where the ring was last drawn, in screen pixels: where a lost focus is looked for.
    std::optional<glm::vec2> lastCentre_;
    // After a turn of the shop's strip: the point whose nearest button takes the focus.
    std::optional<glm::vec2> swipeAnchor_;
    engine::Weak<engine::GameObject> ring_;
    static inline engine::Weak<KeyboardFocus> current_;
    // The world (its serial) played by keys: the focus is shown there, across scene loads.
    static inline uint32_t keyboardWorld_ = 0;
    // The flask the focus was last on, to come back to from the buttons.
    int keptFlask_ = -1;
    // What was last said as focused.
    int toldFlask_ = -1;
    engine::Weak<engine::Button> toldButton_;
};
