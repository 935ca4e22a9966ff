#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Button;
class GameObject;
class Text;

// Gives the UI the pointer before the world: when the primary pointer goes down over a widget
// (an active Image that is a raycast target, or an active Button, under an active Canvas), the
// frame's input is marked as over the UI so the game's own tap reading leaves it alone; when it
// comes up again over the button it went down on, that button is clicked. A down and an up in
// the same frame are a tap and click at once. Only one event system takes the pointer at a time;
// a second one stays idle while the first is active, so no tap clicks twice.
//
// A press whose pointer travels `dragDistance` or more from where it went down is a drag (a
// swipe across a strip of cards, say): it clicks nothing, wherever it ends.
//
// Widgets are hit topmost first, in draw order: root canvases by sorting order, then within a
// canvas parents before children and earlier siblings before later ones; the one drawn last is
// on top.
class UIEventSystem : public Cloneable<UIEventSystem> {
public:
    // Before every game system, so the UI has claimed a tap before anything reads it.
    int ExecutionOrder() const override { return -1000; }

    // In screen pixels; set with the scene.
    float dragDistance = 200.0f;

    // The topmost widget object at a screen point, or null.
    static GameObject* Raycast(glm::vec2 screenPoint);
    // The button a press at a screen point goes to: the nearest one on the topmost widget there
    // or above it; null when that widget belongs to no button.
    static Button* ButtonAt(glm::vec2 screenPoint);

    // Visible: active in the hierarchy (component enabled) and under an active Canvas. Listed in
    // draw order.
    static std::vector<Button*> VisibleButtons();
    static std::vector<Text*> VisibleTexts();
    // The topmost visible button whose object has this name, or null.
    static Button* FindVisibleButton(const std::string& objectName);
    // Where a pointer should go down to press the button: the centre of its rectangle on screen.
    // Nothing when the button is not under a canvas.
    static std::optional<glm::vec2> ScreenCentre(const Button* button);

    // Where a finger would press the button (its centre), or why no finger can: the centre is
    // off the screen, or something drawn over it there would take the tap. Every automation that
    // presses buttons by name asks this, so none presses what a player could not.
    struct Reach {
        std::optional<glm::vec2> point;
        // Empty when `point` is set; otherwise the reason, to follow the button's name.
        std::string why;
    };
    static Reach FingerReach(const Button* button);

    // What a screen reader says for the button: its `label`, or else the visible texts on it in
    // draw order as spoken (Text::Spoken), joined by spaces.
    static std::string LabelOf(const Button* button);
    // Every visible button a finger could press now (FingerReach finds a point), in draw order.
    static std::vector<Button*> ReachableButtons();

protected:
    void Update() override;

private:
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Travel(glm::vec2 position);

    Weak<Button> pressed_;
    glm::vec2 pressedAt_{0.0f};
    bool dragged_ = false;
    static inline Weak<UIEventSystem> current_;
};

}  // namespace engine
