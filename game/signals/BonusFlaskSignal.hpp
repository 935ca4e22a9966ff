#pragma once
#include "framework/signals/Signal.hpp"

// One extra empty flask was granted.
class BonusFlaskSignal : public Zolvan::Signal<> {};
