#pragma once
#include "framework/GameSystem.hpp"
#include "framework/IGameSystem.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The first board of many colours a player meets offers the colour symbols, once: a card under
// the level's caption with a button that switches them on and one that puts the card away; the
// first move puts it away too. A player who has them on already is not asked, and the offer, once
// made, is remembered in the preference store, so it is never made again, whatever the answer.
class SymbolsOfferSystem : public Zolvan::GameSystem,
                           public Zolvan::IIniting,
                           public Zolvan::IRunning {
public:
    // The preference store's key that remembers the offer was made.
    static constexpr const char* kOfferedKey = "symbolsOffered";
    // Boards of this many colours and more are hard to read by colour alone.
    static constexpr size_t kManyColours = 12;

    void OnInit() override;
    void OnRun() override;

    // Set with the scene.
    engine::GameObject* card = nullptr;
    engine::Button* turnOnButton = nullptr;
    engine::Button* closeButton = nullptr;

private:
    void Wire();
    void Hide();

    bool wired = false;
};
