/*
 * Puts a one-row card with a question and two buttons on the level's HUD and hands it to a system
 * listed under the game state. It finds the HUD through the canvas's children, so the HUD must be
 * built before this part. The system gets pointers to the card and both buttons, and the card
 * starts hidden.
 */
#include "game/scene/SymbolsOfferScenePart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/systems/SymbolsOfferSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/UiBuilders.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

// The HUD's widgets' root, built by the HUD's part before this one.
Transform* HudRoot(Transform* canvas) {
    // Looks at the canvas's direct children only and takes the first whose GameUIScreen already
    // has its screen object.
    for (Transform* child : canvas->children()) {
        if (auto* hud = child->gameObject()->GetComponent<GameUIScreen>(); hud && hud->screen) {
            return hud->screen->transform();
        }
    }
    return nullptr;
}

}  // namespace

void SymbolsOfferScenePart::Build(SceneBuildContext& context) {
    Transform* hud = HudRoot(context.canvas);
    // No HUD means no card and no system either.
    if (!hud) {
        return;
    }
    const GameAssets& assets = context.assets;
    // A slim card in the sky under the level's caption, in one row: the question, then its two
    // answers. It takes no tap but its buttons', and goes at the first move.
    GameObject* card = GameObject::Create("symbolsOffer", hud);
    scene_ui::Icon(card, assets.sprite(GameAssets::kCardSprite), {0.5f, 1.0f}, {0.0f, -215.0f},
                   {1020.0f, 170.0f})
        ->color.a = 0.97f;
    // Anchor and pivot are both at the top centre: the card's top edge lies 215 below the HUD's
    // top and, being 170 high, it ends at 385.
    card->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
    engine::Text* text = scene_ui::Label(
        "symbolsOfferText", card->transform(),
        game::PlayerText("symbolsOffer.text", "Many colours: show a shape on every ball?"),
        {0.0f, 0.5f}, {285.0f, 0.0f}, {520.0f, 150.0f}, 40.0f);
    text->color = scene_ui::kCaptionColor;
    auto* system = scene_ui::System(context.systems, "SymbolsOfferSystem", SymbolsOfferSystem{});
    system->card = card;
    system->turnOnButton = scene_ui::MakeButton(
        "symbolsOfferTurnOnButton", card->transform(),
        game::PlayerText("symbolsOffer.turnOn", "Turn on"), {1.0f, 0.5f}, {-330.0f, 0.0f},
        {220.0f, 116.0f},
        scene_ui::OnPanel(assets.sprite(GameAssets::kMainButtonSprite), 42.0f, false));
    system->closeButton = scene_ui::MakeButton(
        "symbolsOfferCloseButton", card->transform(),
        game::PlayerText("symbolsOffer.close", "Not now"), {1.0f, 0.5f}, {-112.0f, 0.0f},
        {196.0f, 116.0f}, scene_ui::OnPanel(assets.sprite(GameAssets::kLightButtonSprite), 42.0f));
    // Inactive until shown; the system holds the pointer needed to turn it on.
    card->SetActive(false);
    context.stateSystems[EGamestate::Game].push_back(system);
}
