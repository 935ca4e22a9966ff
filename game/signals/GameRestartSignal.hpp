#pragma once
#include "framework/signals/Signal.hpp"

// Leave the level: true plays the same level again, false goes on to the next one.
class GameRestartSignal : public Zolvan::Signal<bool> {};
