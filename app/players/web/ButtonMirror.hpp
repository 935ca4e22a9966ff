#pragma once
#include <string>

namespace engine {
class WebCanvas;
}

// The game's buttons as the page's own: the page keeps a real, labelled button for each one a
// finger could press now (web/page.js, off screen but focusable), so that a screen reader or a
// switch can reach and press them. Pressing one taps the game's button where a finger would,
// through the same road as a touch.
class ButtonMirror {
public:
    // Hands the page the buttons a finger can press now, with their labels and whether they
    // take a press, when they differ from what it last handed. Looks at most every kLookEvery
    // seconds of the page's clock `now`: looking walks the whole UI once a button.
    static constexpr double kLookEvery = 0.1;
    void Sync(double now);
    // Taps the shown button `name` at its centre on `canvas`, with the next frame; JSON text:
    // {"clicked": bool} (false when it takes no press now), or {"why": ...} when no finger could.
    static std::string Press(engine::WebCanvas& canvas, const std::string& name);

private:
    std::string handed_;
    double nextLook_ = 0.0;
};
