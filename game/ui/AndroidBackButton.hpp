#pragma once
#include "engine/core/Component.hpp"

// The device's back button (Escape on desktop and in the browser). It closes the screen on top
// (the settings over any screen, then the shop) as that screen's own close button does. Whether
// back also leaves the app is the platform's to decide from the engine setting switched on here:
// a window leaves at once, whatever is shown; a web page cannot leave itself and stays.
class AndroidBackButton : public engine::Component {
protected:
    void Start() override;
    void Update() override;
};
