/*
 * Switches on a tutorial panel and at most one hint, ignoring indexes outside the lists.
 */
#include "game/ui/TutorialUIScreen.hpp"

void TutorialUIScreen::Hint(int level, int step) {
    if (level >= 0 && level < static_cast<int>(tutorials.size())) {
        tutorials[static_cast<size_t>(level)]->SetActive(true);
    }
    // With -1, hints already showing stay as they are.
    if (step == -1) {
        return;
    }
    HideHints();
    if (step >= 0 && step < static_cast<int>(advices.size())) {
        advices[static_cast<size_t>(step)]->SetActive(true);
    }
}

void TutorialUIScreen::HideHints() {
    for (engine::GameObject* advice : advices) {
        advice->SetActive(false);
    }
}
