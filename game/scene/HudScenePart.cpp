#include "game/scene/HudScenePart.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipPlayer.hpp"
#include "engine/anim/clips/PulseClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/UiBuilders.hpp"
#include "game/systems/UndoSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::Icon;
using scene_ui::Label;
using scene_ui::Rect;
using scene_ui::Stretched;

// The button rows, on the 1080 x 1920 reference canvas, y up: each button is this big, the rows
// keep this far from the screen's sides and stand this high above its bottom edge.
constexpr glm::vec2 kButtonSize{220.0f, 140.0f};
constexpr float kRowMargin = 40.0f;
constexpr float kRowSpacing = 30.0f;
constexpr float kRowY = 150.0f;
// Each row may take up half the reference width.
constexpr float kRowWidth = 540.0f;
constexpr float kCaptionSize = 44.0f;

// A row of buttons from one bottom corner of the screen: from the left corner its buttons line
// up left to right, from the right corner they end against the right edge.
Transform* ButtonRow(const std::string& name, Transform* parent, bool fromRight) {
    GameObject* row = GameObject::Create(name, parent);
    const float side = fromRight ? 1.0f : 0.0f;
    Rect(row, {side, 0.0f}, {0.0f, kRowY}, {kRowWidth, kButtonSize.y}, {side, 0.5f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->padding = {kRowMargin, kRowMargin};
    layout->childAlignment = side;
    return row->transform();
}

// A HUD button: a pale plate with a dark caption, laid out by its row.
engine::Button* HudButton(const std::string& name, Transform* row, const std::string& caption) {
    scene_ui::ButtonStyle style;
    style.tint = {1.0f, 1.0f, 1.0f, 0.92f};
    style.fontSize = kCaptionSize;
    return scene_ui::MakeButton(name, row, caption, {0.0f, 0.5f}, {0.0f, 0.0f}, kButtonSize, style);
}

// A tutorial hint on a card below the board, clear of it on every screen shape (the buttons
// that would sit there are hidden on the tutorial levels). It never takes the pointer.
GameObject* Hint(const std::string& name, Transform* parent, const std::string& text,
                 const engine::Sprite* card) {
    GameObject* object = GameObject::Create(name + "Card", parent);
    Icon(object, card, {0.5f, 0.0f}, {0.0f, 330.0f}, {980.0f, 170.0f});
    Label(name, object->transform(), text, {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 150.0f}, 50.0f);
    return object;
}

}  // namespace

void HudScenePart::Build(SceneBuildContext& context) {
    BuildHud(context);
    BuildTutorial(context.canvas, context.assets.sprite(GameAssets::kPanelSprite));
}

void HudScenePart::BuildHud(SceneBuildContext& context) {
    GameObject* holder = Stretched("GameUIScreen", context.canvas);
    auto* hud = holder->AddComponent<GameUIScreen>();
    hud->type = EGamestate::Game;
    GameObject* root = Stretched("Screen", holder->transform());
    hud->screen = root;
    Transform* r = root->transform();
    hud->levelText =
        Label("levelText", r, "Level 1", {0.5f, 1.0f}, {0.0f, -120.0f}, {600, 110}, 72);
    hud->moneyText = Label("moneyText", r, "0", {1.0f, 1.0f}, {-150.0f, -120.0f}, {260, 100}, 56);
    // The coin left of the amount, clear of it up to five digits.
    Icon("coin", hud->moneyText->transform(), context.assets.sprite(GameAssets::kCoinSprite),
         {0.0f, 0.5f}, {-10.0f, 0.0f}, {72, 72});

    // The gear in the top left corner, across from the money.
    scene_ui::ButtonStyle gear;
    gear.tint = {1.0f, 1.0f, 1.0f, 0.92f};
    gear.fontSize = 30.0f;
    gear.icon = context.assets.sprite(GameAssets::kSettingsIconSprite);
    gear.iconAbove = true;
    hud->settingsButton = scene_ui::MakeButton("settingsButton", r, "Settings", {0.0f, 1.0f},
                                               {130.0f, -125.0f}, {170.0f, 160.0f}, gear);

    Transform* left = ButtonRow("leftButtons", r, false);
    hud->restartButton = HudButton("restartButton", left, "Restart");
    hud->undoButton = HudButton("undoButton", left, "Undo");
    // The undos left, in a badge on the button's corner.
    hud->undoCountText =
        Label("count", hud->undoButton->transform(), std::to_string(undo_.undosPerLvl),
              {1.0f, 1.0f}, {-20.0f, -20.0f}, {80, 80}, 40);
    hud->undoCountText->color = {0.85f, 0.2f, 0.25f, 1.0f};
    Transform* right = ButtonRow("rightButtons", r, true);
    hud->bonusFlaskButton = HudButton("bonusFlaskButton", right, "+Flask");
    hud->shopButton = HudButton("shopButton", right, "Shop");
    for (engine::Button* button : {hud->bonusFlaskButton, hud->shopButton}) {
        // The attention pulse, switched on a moment after the level starts.
        button->gameObject()->AddComponent<engine::Animator>()->SetEnabled(false);
        button->gameObject()->AddComponent<engine::ClipPlayer>()->Add<engine::PulseClip>();
    }
    // Placed now, so the buttons stand where they are drawn before anything walks the UI.
    for (Transform* row : {left, right}) {
        row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()->Layout();
    }
}

void HudScenePart::BuildTutorial(Transform* canvas, const engine::Sprite* card) {
    GameObject* holder = Stretched("TutorialUIScreen", canvas);
    auto* tutorial = holder->AddComponent<TutorialUIScreen>();
    tutorial->type = EGamestate::Tutorial;
    GameObject* root = Stretched("Screen", holder->transform());
    root->SetActive(false);
    tutorial->screen = root;
    GameObject* first = Stretched("tutorial0", root->transform());
    first->SetActive(false);
    GameObject* second = Stretched("tutorial1", root->transform());
    second->SetActive(false);
    tutorial->tutorials = {first, second};
    GameObject* liftHint =
        Hint("hint0", first->transform(), "Tap a flask to lift its top ball", card);
    GameObject* dropHint =
        Hint("hint1", first->transform(),
             "Now tap a flask with the same colour on top, or an empty one", card);
    liftHint->SetActive(false);
    dropHint->SetActive(false);
    tutorial->advices = {liftHint, dropHint};
    Hint("hint", second->transform(), "Sort the balls: one colour per flask", card);
}
