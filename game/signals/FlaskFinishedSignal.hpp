#pragma once
#include "framework/signals/Signal.hpp"

class FlaskComponent;

// A flask's completion was evaluated after a ball entered or left it: `finished` is true when it
// has just become complete; `index` is the colour slot of its top ball, 0 when it is empty.
class FlaskFinishedSignal : public Zolvan::Signal<FlaskComponent*, int, bool> {};
