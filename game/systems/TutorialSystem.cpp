#include "game/systems/TutorialSystem.hpp"

#include "framework/UIManager.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"

void TutorialSystem::OnInit() {
    if (player->level >= untillLevel) {
        return;
    }
    Zolvan::UIManager::OpenScreenAdditionaly(EGamestate::Tutorial);
    if (player->level == 0) {
        Zolvan::Signals::Get<FlaskSelectedSignal>().AddListener(
            [this](FlaskComponent* flask) { ChangeHint(flask); }, 1);
        screen->Hint(0, 0);
    } else {
        screen->Hint(1, -1);
    }
}

void TutorialSystem::ChangeHint(FlaskComponent*) {
    screen->Hint(0, 1);
}
