#pragma once
#include "engine/core/Component.hpp"

// Makes the device's back button (Escape on desktop) leave the app.
class AndroidBackButton : public engine::Component {
protected:
    void Start() override;
};
