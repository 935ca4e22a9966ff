/*
 * Reads the interface's visible texts and buttons into sentences and hands them to Announcer::Say.
 * Each frame Update first tries to tell the board while the game state is current, then, at most
 * once per kLookEvery, gathers what each other open screen shows and passes it to Watch. Watch
 * keeps one record per open screen and speaks only when the text has stayed the same for
 * kSettleSeconds and differs from what was last told. The board is told once per component, from
 * the game data rather than from the texts on screen.
 */
#include "game/ui/ScreenAnnouncer.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "framework/UIManager.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"

namespace {

// The walk starts at `at` itself, so `root` counts as under itself; a null `at` gives false.
bool Under(const engine::Transform* at, const engine::Transform* root) {
    for (; at; at = at->parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

bool OnAnyButton(const engine::Transform* at) {
    for (; at; at = at->parent()) {
        if (at->gameObject()->GetComponent<engine::Button>()) {
            return true;
        }
    }
    return false;
}

// A sentence ends once: "Level 3" and "Level 3." both end as "Level 3."
void AddSentence(std::string& out, const std::string& text) {
    // Also keeps text.back() below from running on an empty string, which is undefined.
    if (text.empty()) {
        return;
    }
    out += out.empty() ? "" : " ";
    out += text;
    const char last = text.back();
    if (last != '.' && last != '!' && last != '?' && last != ':') {
        out += '.';
    }
}

// What screen `root` shows: its texts off its buttons, then the buttons a finger can press.
std::string Shows(const engine::Transform* root) {
    std::string shows;
    for (const engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
        // A button's caption is left out here because the button is told by its label in the
        // second pass.
        if (Under(text->transform(), root) && !OnAnyButton(text->transform())) {
            AddSentence(shows, text->Spoken());
        }
    }
    std::string buttons;
    for (const engine::Button* button : engine::UIEventSystem::ReachableButtons()) {
        if (!Under(button->transform(), root)) {
            continue;
        }
        const std::string label = engine::UIEventSystem::LabelOf(button);
        if (!label.empty()) {
            // Folds the labels pairwise through the player's text: with the English pattern, Play,
            // then Shop, then Close become "Play, Shop, Close".
            buttons = buttons.empty() ? label
                                      : game::PlayerText("announce.buttonAfterButton", "{0}, {1}",
                                                         {buttons, label});
        }
    }
    if (!buttons.empty()) {
        AddSentence(shows, game::PlayerText("announce.buttons", "Buttons: {0}", {buttons}));
    }
    return shows;
}

}  // namespace

void ScreenAnnouncer::Update() {
    const auto* fsm = Zolvan::Bootstrap::fsm.get();
    if (!fsm || !fsm->State()) {
        return;
    }
    // Stands before the kLookEvery limit, so a board whose data is not ready is tried again on the
    // next frame.
    if (!boardTold_ && fsm->CurrentStateName() == "Game") {
        TellBoard();
    }
    const double now = engine::World::Current().time().unscaledTime;
    if (now < nextLook_) {
        return;
    }
    nextLook_ = now + kLookEvery;
    for (const auto& [type, screen] : Zolvan::UIManager::stateScreens) {
        if (type == EGamestate::Game) {
            continue;
        }
        const bool open = screen->screen && screen->screen->activeInHierarchy();
        if (!open) {
            // Forgetting a closed screen makes it news when it opens again, even with the same
            // words.
            watched_.erase(type);
            continue;
        }
        Watch(type, Shows(screen->screen->transform()), now);
    }
}

void ScreenAnnouncer::Watch(EGamestate type, const std::string& shows, double now) {
    auto [at, opened] = watched_.try_emplace(type);
    Watched& watched = at->second;
    // Any change restarts the wait: a count-up that last changes at 10.0 is told at the first look
    // from 10.4 on.
    if (opened || watched.shows != shows) {
        watched.shows = shows;
        watched.since = now;
        return;
    }
    // `told` starts empty, so a screen that has shown no words yet is not announced.
    if (now - watched.since >= kSettleSeconds && watched.told != shows) {
        watched.told = shows;
        Announcer::Say(shows);
    }
}

void ScreenAnnouncer::TellBoard() {
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    const Zolvan::PlayerData* player = Zolvan::Bootstrap::playerData.get();
    if (!game || game->flasks.empty() || !player) {
        return;
    }
    // Set only past the checks above; setting it earlier would lose the board if its data came
    // late.
    boardTold_ = true;
    std::string text = game::PlayerText(
        "announce.level", "Level {0}, {1} flasks, each told top ball first.",
        {std::to_string(int64_t{player->level} + 1), std::to_string(game->flasks.size())});
    for (size_t i = 0; i < game->flasks.size(); ++i) {
        std::vector<int> slots;
        for (const BallComponent* ball : game->flasks[i]->Stack()) {
            slots.push_back(ball->Index());
        }
        text += " " + Announcer::FlaskText(i, slots);
    }
    Announcer::Say(text);
}
