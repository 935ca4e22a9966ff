#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Takes back the last move, a limited number of times per level attempt.
class UndoSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>, public Zolvan::IIniting {
public:
    void OnInit() override;
    void Undo();

    int Undos() const { return undos; }

    // Set with the scene.
    int undosPerLvl = 5;

private:
    engine::Task UndoAsync();
    void UndoLatest();

    int undos = 0;
};
