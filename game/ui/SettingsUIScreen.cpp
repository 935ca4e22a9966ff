/*
 * Connects the settings screen's controls to the player's stored settings. Subscribe attaches the
 * listeners; each press copies the settings from SettingsSingleton, changes one field and hands
 * the copy back through Apply. Refresh then redraws the controls from the service, so the screen
 * keeps no settings of its own. A new language takes another way out: it restarts the game so that
 * the scene is built again. Controls not set in the scene are null and are skipped.
 */
#include "game/ui/SettingsUIScreen.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "framework/UIManager.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/configs/VisualType.hpp"
#include "game/content/PlayerText.hpp"
#include "game/content/StringTables.hpp"
#include "game/services/SettingsSingleton.hpp"

void SettingsUIScreen::Subscribe() {
    // Pairs each switch with the PlayerSettings field it flips, so one Change serves all three.
    for (auto [toggle, setting] : {std::pair{&sound, &PlayerSettings::sound},
                                   std::pair{&vibration, &PlayerSettings::vibration},
                                   std::pair{&symbols, &PlayerSettings::symbols}}) {
        if (toggle->button) {
            // The pointer to the field is copied into the listener, which runs long after this
            // loop's variables are gone.
            toggle->button->onClick.AddListener([this, field = setting] { Change(field); });
        }
    }
    // Kept out of the loop above because its flip starts from the motion in force, not from the
    // stored field.
    if (reduceMotion.button) {
        reduceMotion.button->onClick.AddListener([this] { ChangeMotion(); });
    }
    // A button's place in the array is its GameSpeed value, here and in Refresh, so the array's
    // order must follow the enum's.
    for (size_t k = 0; k < speedButtons.size(); ++k) {
        if (speedButtons[k]) {
            speedButtons[k]->onClick.AddListener(
                [this, speed = static_cast<GameSpeed>(k)] { ChangeSpeed(speed); });
        }
    }
    if (languageButton) {
        languageButton->onClick.AddListener([this] { ChangeLanguage(); });
    }
    if (closeButton) {
        closeButton->onClick.AddListener(
            [] { Zolvan::UIManager::CloseScreen(EGamestate::Settings); });
    }
}

void SettingsUIScreen::Open() {
    UIScreen::Open();
    Refresh();
}

void SettingsUIScreen::Refresh() {
    const PlayerSettings settings = SettingsSingleton::Current();
    Show(sound, settings.sound);
    Show(vibration, settings.vibration);
    Show(symbols, settings.symbols);
    Show(reduceMotion, SettingsSingleton::ReduceMotion());
    for (size_t k = 0; k < speedButtons.size(); ++k) {
        if (!speedButtons[k]) {
            continue;
        }
        if (auto* image = speedButtons[k]->gameObject()->GetComponent<engine::Image>()) {
            image->sprite =
                settings.gameSpeed == static_cast<GameSpeed>(k) ? chosenSprite : choiceSprite;
        }
    }
    if (languageButton) {
        const std::string language = game::CurrentLanguage();
        // A language missing from the known names is shown by its tag.
        std::string name = language;
        for (const game::LanguageName& known : game::KnownLanguages()) {
            if (known.tag == language) {
                name = known.name;
            }
        }
        if (auto* caption =
                languageButton->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            caption->text = name;
        }
        // The caption carries the name alone, while the spoken label also says that it is the
        // language.
        languageButton->label =
            game::PlayerText("settings.languageSpoken", "Language: {0}", {name});
    }
    if (note) {
        const SettingsSingleton* service = SettingsSingleton::Instance();
        // Without a service the note is hidden.
        note->SetActive(service && service->LastSaveFailed());
    }
    // What the symbols look like, whether they are on or not, on the balls the board has now.
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    if (symbolsPreview && game) {
        auto ball = game->skins.find(VisualType::Ball);
        if (ball != game->skins.end()) {
            SkinPainting::PaintPreview(symbolsPreview, ball->second, true);
        }
    }
}

// `setting` picks the field at run time: with &PlayerSettings::sound and sound on, the copy gets
// sound off and the other fields go back unchanged.
void SettingsUIScreen::Change(bool PlayerSettings::*setting) {
    SettingsSingleton* service = SettingsSingleton::Instance();
    if (!service) {
        return;
    }
    PlayerSettings settings = service->Settings();
    settings.*setting = !(settings.*setting);
    service->Apply(settings);
    Refresh();
}

void SettingsUIScreen::ChangeMotion() {
    SettingsSingleton* service = SettingsSingleton::Instance();
    if (!service) {
        return;
    }
    // From here on the player's choice holds, whatever the platform says later.
    PlayerSettings settings = service->Settings();
    // Flips what the switch shows. If the platform asks for less motion and the player has not
    // chosen yet, the switch shows on, so the press stores false; flipping the stored field could
    // leave the switch where it was.
    settings.reduceMotion = !SettingsSingleton::ReduceMotion();
    service->Apply(settings);
    Refresh();
}

void SettingsUIScreen::ChangeSpeed(GameSpeed speed) {
    SettingsSingleton* service = SettingsSingleton::Instance();
    if (!service) {
        return;
    }
    PlayerSettings settings = service->Settings();
    settings.gameSpeed = speed;
    service->Apply(settings);
    Refresh();
}

void SettingsUIScreen::ChangeLanguage() {
    SettingsSingleton* service = SettingsSingleton::Instance();
    const std::vector<std::string> shipped = game::ShippedLanguages();
    // With fewer than two languages there is nothing to move to; this also keeps front() below off
    // an empty list.
    if (!service || shipped.size() < 2) {
        return;
    }
    // Steps through the list and wraps: with en, de, fr, a press on de gives fr and a press on fr
    // gives en. A current language outside the list also leads to the first.
    const auto at = std::find(shipped.begin(), shipped.end(), game::CurrentLanguage());
    const std::string next =
        at == shipped.end() || at + 1 == shipped.end() ? shipped.front() : *(at + 1);
    PlayerSettings settings = service->Settings();
    settings.language = next;
    service->Apply(settings);
    // The language must be in use before the restart, or the scene would be built in the old
    // words. No Refresh follows, since the restart replaces these controls.
    game::UseLanguage(next);
    // Every caption was written as the scene was built: building it again writes them anew.
    Zolvan::Bootstrap::GameRestart(0);
}

// Brings one switch in line with `on`: its sprite, the word beside it and its spoken label. The
// label is built from the word just written, so it has to come last.
void SettingsUIScreen::Show(const Toggle& toggle, bool on) const {
    if (toggle.button) {
        if (auto* image = toggle.button->gameObject()->GetComponent<engine::Image>()) {
            image->sprite = on ? onSprite : offSprite;
        }
    }
    if (toggle.state) {
        toggle.state->text =
            on ? game::PlayerText("settings.on", "On") : game::PlayerText("settings.off", "Off");
    }
    // A switch alone says nothing: a reader hears the setting it switches and where it stands.
    if (toggle.button && toggle.state && toggle.state->transform()->parent()) {
        // The caption is found as a text sharing a parent with the state word: "Sound" beside "On"
        // gives "Sound: On". With several such texts the last one wins, so each switch needs a
        // parent of its own.
        for (const engine::Transform* part : toggle.state->transform()->parent()->children()) {
            const auto* caption = part->gameObject()->GetComponent<engine::Text>();
            if (caption && caption != toggle.state) {
                toggle.button->label = game::PlayerText("settings.switchSpoken", "{0}: {1}",
                                                        {caption->text, toggle.state->text});
            }
        }
    }
}
