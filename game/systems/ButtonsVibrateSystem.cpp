/*
 * After the delay, lets the current settings decide whether the two button animators run. The
 * delayed task and the settings listener share Apply, with due_ holding the listener back until
 * the delay is over.
 */
#include "game/systems/ButtonsVibrateSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "framework/signals/Signals.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/SettingsChangedSignal.hpp"

void ButtonsVibrateSystem::OnInit() {
    due_ = false;
    Zolvan::Signals::Get<SettingsChangedSignal>().AddListener(
        [this](const PlayerSettings&) {
            // Nothing is lost by ignoring an early change, because Apply reads the setting itself
            // when the delay ends.
            if (due_) {
                Apply();
            }
        },
        0);
    engine::StartTask(this, DelayRoutine());
}

engine::Task ButtonsVibrateSystem::DelayRoutine() {
    co_await engine::Delay{delay};
    Vibrate();
}

void ButtonsVibrateSystem::Vibrate() {
    due_ = true;
    Apply();
}

void ButtonsVibrateSystem::Apply() {
    const bool on = !SettingsSingleton::ReduceMotion();
    for (engine::Button* button : {screen->ShopButton(), screen->BonusFlaskButton()}) {
        if (!button) {
            continue;
        }
        if (auto* animator = button->gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(on);
        }
    }
}
