/*
 * Sets the application's back button flag when the component starts.
 */
#include "game/components/AndroidBackButton.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"

void AndroidBackButton::Start() {
    engine::World::Current().application().SetBackButtonLeavesApp(true);
}
