#pragma once
#include <string>

#include "framework/signals/Signal.hpp"
#include "game/configs/VisualType.hpp"

// The selected skin of a type changed to the given skin id.
class OnSkinChangedSignal : public Zolvan::Signal<VisualType, const std::string&> {};
