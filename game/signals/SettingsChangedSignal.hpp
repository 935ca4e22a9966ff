#pragma once
#include "framework/signals/Signal.hpp"
#include "game/configs/PlayerSettings.hpp"

// The player changed a setting; what it governs follows at once.
class SettingsChangedSignal : public Zolvan::Signal<const PlayerSettings&> {};
