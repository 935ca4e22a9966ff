#pragma once
#include "framework/GameSystem.hpp"

class FlaskComponent;

// Turns a tap on a flask into FlaskSelectedSignal.
class InputReadingSystem : public Zolvan::GameSystem, public Zolvan::IRunning {
public:
    void OnRun() override;
    void Select(FlaskComponent* flask);
};
