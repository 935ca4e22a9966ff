/*
 * Holds the player's settings, loaded in Awake by the one object that Instance returns, and hands
 * out copies through the static Current. Apply replaces them in memory before storing them, so a
 * failed write does not undo the change.
 */
#include "game/services/SettingsSingleton.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/SaveExtension.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/SettingsChangedSignal.hpp"

PlayerSettings SettingsSingleton::Current() {
    const SettingsSingleton* service = Instance();
    return service ? service->settings_ : PlayerSettings{};
}

bool SettingsSingleton::ReduceMotion() {
    return Current().reduceMotion.value_or(
        engine::World::Current().application().prefersReducedMotion());
}

void SettingsSingleton::Awake() {
    DontDestroySingleton::Awake();
    if (Instance() != this) {
        return;
    }
    settings_ = Zolvan::SaveExtension::Load(kKey, PlayerSettings{});
}

bool SettingsSingleton::Apply(const PlayerSettings& settings) {
    settings_ = settings;
    const bool saved = Zolvan::SaveExtension::Write(settings_, kKey);
    // Warns only at the first of several failures in a row; a successful write arms the warning
    // again.
    if (!saved && !lastSaveFailed_) {
        engine::Log::Warning(std::string("The settings could not be stored under \"") + kKey +
                             "\"; they hold until the game ends and are stored at the next "
                             "change.");
    }
    lastSaveFailed_ = !saved;
    // Comes last, so that listeners reading Current or LastSaveFailed see the new state.
    Zolvan::Signals::Get<SettingsChangedSignal>().Dispatch(settings_);
    return saved;
}
