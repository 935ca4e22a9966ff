/*
 * Opens the tutorial overlay below untillLevel and, on level 0, polls the play each frame to pick
 * the hint. Later tutorial levels keep one fixed hint, because mover stays null and OnRun then
 * does nothing.
 */
#include "game/systems/TutorialSystem.hpp"

#include "framework/Bootstrap.hpp"
#include "framework/UIManager.hpp"
#include "game/systems/LevelFinishingSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"

void TutorialSystem::OnInit() {
    mover = nullptr;
    finishing = nullptr;
    if (player->level >= untillLevel) {
        return;
    }
    Zolvan::UIManager::OpenScreenAdditionaly(EGamestate::Tutorial);
    if (player->level == 0) {
        mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
        finishing = Zolvan::Bootstrap::GetSystem<LevelFinishingSystem>();
        screen->Hint(0, kLiftHint);
        shown = kLiftHint;
    } else {
        screen->Hint(1, -1);
    }
}

void TutorialSystem::OnRun() {
    if (mover) {
        ChangeHint();
    }
}

void TutorialSystem::ChangeHint() {
    int wanted = kLiftHint;
    // The win is tested first, so it hides the hint even if a flask is still selected.
    if (finishing && finishing->Won()) {
        wanted = kNoHint;
    } else if (mover && mover->Selected()) {
        wanted = kDropHint;
    }
    // The screen is touched when the hint changes, not on each frame.
    if (wanted == shown) {
        return;
    }
    shown = wanted;
    if (wanted == kNoHint) {
        screen->HideHints();
    } else {
        screen->Hint(0, wanted);
    }
}
