#pragma once
#include "framework/DontDestroySingleton.hpp"
#include "game/configs/PlayerSettings.hpp"

// The player's settings for the whole run: read once from the preference store when the first
// scene starts, changed by the settings screen, stored again at every change. The sound service,
// the haptics and the balls' symbols read them when they act, so a change applies at once.
class SettingsSingleton : public Zolvan::DontDestroySingleton<SettingsSingleton> {
public:
    static constexpr const char* kKey = "settings";

    // The settings in force; the defaults while no service runs (a tool, a test without it).
    static PlayerSettings Current();
    // Whether to spare the player motion now: their own choice, or while they have made none
    // the platform's wish (a browser's prefers-reduced-motion).
    static bool ReduceMotion();

    const PlayerSettings& Settings() const { return settings_; }
    // Takes `settings` at once, stores them and tells SettingsChangedSignal's listeners. False
    // when the store refused them: they still hold for this run.
    bool Apply(const PlayerSettings& settings);
    // The last change could not be stored (the settings screen says so).
    bool LastSaveFailed() const { return lastSaveFailed_; }

protected:
    void Awake() override;

private:
    PlayerSettings settings_;
    bool lastSaveFailed_ = false;
};
