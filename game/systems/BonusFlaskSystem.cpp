/*
 * Counts the extra flasks earned in this attempt and passes each one on to the rest of the game. A
 * click on the button asks for a rewarded video, whose success callback raises the count and
 * dispatches BonusFlaskSignal; other systems, such as the one placing the flasks, react to that
 * signal.
 */
#include "game/systems/BonusFlaskSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/services/Announcer.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/systems/LevelFinishingSystem.hpp"

void BonusFlaskSystem::OnInit() {
    screen->BonusFlaskButton()->onClick.AddListener([this] { OnButtonPress(); });
    flasks = 0;
}

void BonusFlaskSystem::OnButtonPress() {
    if (AdsSingleton* ads = AdsSingleton::Instance()) {
        ads->ShowRewarded(this, &BonusFlaskSystem::OnADSuccess, "bonus_flask");
    }
}

void BonusFlaskSystem::OnADSuccess() {
    // A video that began before the win may end after it: the sorted board takes no flask.
    if (auto* finishing = Zolvan::Bootstrap::GetSystem<LevelFinishingSystem>();
        finishing && finishing->Won()) {
        return;
    }
    ++flasks;
    if (flasks == maxFlasks) {
        engine::Button* button = screen->BonusFlaskButton();
        button->interactable = false;
        // Removed rather than disabled: ButtonsVibrateSystem looks this component up whenever it
        // switches the animations, and would turn it on again.
        if (auto* animator = button->gameObject()->GetComponent<engine::Animator>()) {
            animator->Rebind();
            engine::Destroy(animator);
        }
    }
    Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
    // The new flask comes last on the board.
    if (!game->flasks.empty()) {
        // Has to follow the dispatch, since the number spoken is that of the last flask on the
        // board.
        Announcer::Say(game::PlayerText("announce.bonusFlask", "Flask {0} added, empty.",
                                        {Announcer::FlaskNumber(game->flasks.size() - 1)}));
    }
}
