#pragma once
#include "framework/signals/Signal.hpp"

class FlaskComponent;

// The player tapped a flask.
class FlaskSelectedSignal : public Zolvan::Signal<FlaskComponent*> {};
