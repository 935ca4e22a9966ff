#include "game/systems/SymbolsOfferSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/services/SettingsSingleton.hpp"

void SymbolsOfferSystem::OnInit() {
    Wire();
    Hide();
    const LevelConfig* level = game ? game->levelConfig : nullptr;
    if (!card || !level || SettingsSingleton::Current().symbols ||
        LevelRules::CountColours(level->Puzzles()).size() < kManyColours) {
        return;
    }
    engine::PreferenceStore& prefs = engine::World::Current().prefs();
    if (prefs.Get(kOfferedKey)) {
        return;
    }
    // Remembered as it is made: a player who leaves the game meanwhile has still been asked.
    prefs.Set(kOfferedKey, "true");
    card->SetActive(true);
}

void SymbolsOfferSystem::OnRun() {
    if (!card || !card->activeSelf()) {
        return;
    }
    // Switched on in the settings meanwhile, or the player has started on the board (the card
    // stands over the sky a board may use): the card has had its say.
    if (SettingsSingleton::Current().symbols || (game && !game->moveCommands.empty())) {
        Hide();
    }
}

void SymbolsOfferSystem::Wire() {
    if (wired) {
        return;
    }
    wired = true;
    if (turnOnButton) {
        turnOnButton->onClick.AddListener([this] {
            if (SettingsSingleton* service = SettingsSingleton::Instance()) {
                PlayerSettings settings = service->Settings();
                settings.symbols = true;
                service->Apply(settings);
            }
            Hide();
        });
    }
    if (closeButton) {
        closeButton->onClick.AddListener([this] { Hide(); });
    }
}

void SymbolsOfferSystem::Hide() {
    if (card) {
        card->SetActive(false);
    }
}
