/*
 * Waits out the delay in a task, then enables the buttons' Animators; one without an Animator is
 * passed over, as BonusFlaskSystem destroys the bonus button's at its last flask.
 */
#include "game/systems/ButtonsVibrateSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

engine::Task ButtonsVibrateSystem::DelayRoutine() {
    co_await engine::Delay{delay};
    Vibrate();
}

void ButtonsVibrateSystem::Vibrate() {
    for (engine::Button* button : {screen->ShopButton(), screen->BonusFlaskButton()}) {
        if (!button) {
            continue;
        }
        if (auto* animator = button->gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
        }
    }
}
