#include "game/scene/HudScenePart.hpp"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipPlayer.hpp"
#include "engine/anim/clips/PulseClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/scene/SceneValues.hpp"
#include "game/systems/HintSystem.hpp"
#include "game/systems/UndoSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"
#include "game/ui/UiBuilders.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::Icon;
using scene_ui::Label;
using scene_ui::MakeScreen;
using scene_ui::Rect;
using scene_ui::Stretched;

// On the 1080 x 1920 reference canvas, y up. Every HUD button is a plate with its icon over its
// caption; the row of them shares the dock's width out evenly, so five fit side by side even on
// the narrowest canvas, 1080 wide, and spread out on wider ones.
// Six side by side (the daily's with the others) fit a 1080-wide screen with room at the ends.
constexpr glm::vec2 kButtonSize{160.0f, 164.0f};
// 12 CSS pixels of font size (the em) on a 360 x 640 phone, and each caption on one line.
constexpr float kCaptionSize = 42.0f;
// The gear stands alone along the top, wide enough for its longer caption.
constexpr glm::vec2 kGearSize{200.0f, kButtonSize.y};
constexpr float kLeastGap = 12.0f;
// The dock is never lower than the row and this much room above and below it.
constexpr float kDockMargin = 36.0f;
constexpr float kDockLeastHeight = kButtonSize.y + 2.0f * kDockMargin;
// Its panel reaches this far past the screen's sides and bottom, so only its top edge shows.
constexpr float kDockOverhang = 80.0f;
constexpr float kShadowHeight = 48.0f;

// A HUD button: a pale plate with a drawn icon over a dark caption.
engine::Button* HudButton(const std::string& name, Transform* parent, const std::string& caption,
                          const engine::Sprite* icon, glm::vec2 anchor = {0.0f, 0.5f},
                          glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = kButtonSize) {
    scene_ui::ButtonStyle style;
    style.tint = {1.0f, 1.0f, 1.0f, 0.95f};
    style.fontSize = kCaptionSize;
    style.icon = icon;
    style.iconAbove = true;
    return scene_ui::MakeButton(name, parent, caption, anchor, position, size, style);
}

// A tutorial hint on a card in the middle of the dock, below the board on every screen shape (the
// buttons that would stand there are hidden on the tutorial levels). It never takes the pointer.
GameObject* TutorialCard(const std::string& name, Transform* parent, const std::string& text,
                         const engine::Sprite* card) {
    GameObject* object = GameObject::Create(name + "Card", parent);
    Icon(object, card, {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 170.0f});
    Label(name, object->transform(), text, {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 150.0f}, 50.0f);
    return object;
}

}  // namespace

void HudScenePart::ReadValues(SceneValues& v) {
    v.Section("HintSystem");
    v.Read("fromLevel", hint_.fromLevel, 0, 1000000);
    v.Read("freeHints", hint_.freeHints, 0, 1000);
}

std::string HudScenePart::Check() const {
    if (hint_.fromLevel < 0 || hint_.freeHints < 0) {
        return "HintSystem.fromLevel and freeHints must not be negative";
    }
    return {};
}

void HudScenePart::Build(SceneBuildContext& context) {
    BuildHud(context);
    BuildTutorial(context.canvas, context.assets.sprite(GameAssets::kPanelSprite));
}

void HudScenePart::BuildHud(SceneBuildContext& context) {
    const GameAssets& assets = context.assets;
    auto* hud = MakeScreen<GameUIScreen>("GameUIScreen", context.canvas, EGamestate::Game, true);
    GameObject* root = hud->screen;
    Transform* r = root->transform();

    // Along the top: the gear, the level, the money.
    hud->settingsButton =
        HudButton("settingsButton", r, game::PlayerText("hud.settings", "Settings"),
                  assets.sprite(GameAssets::kSettingsIconSprite), {0.0f, 1.0f},
                  {30.0f + kGearSize.x * 0.5f, -30.0f - kGearSize.y * 0.5f}, kGearSize);
    // The level and the money stand on dark plates: white letters straight on the sky would
    // vanish into a pale one (dawn's is 1.7:1), dark ones into the night's.
    for (auto [name, anchor, position, size] :
         {std::tuple{"levelPlate", glm::vec2{0.5f, 1.0f}, glm::vec2{0.0f, -112.0f},
                     glm::vec2{420.0f, 116.0f}},
          std::tuple{"moneyPlate", glm::vec2{1.0f, 1.0f}, glm::vec2{-168.0f, -112.0f},
                     glm::vec2{310.0f, 104.0f}}}) {
        Icon(name, r, assets.sprite(GameAssets::kDockSprite), anchor, position, size)->color.a =
            0.8f;
    }
    hud->levelText = Label("levelText", r, game::PlayerText("hud.level", "Level {0}", {"1"}),
                           {0.5f, 1.0f}, {0.0f, -112.0f}, {600, 110}, 72);
    hud->moneyText = Label("moneyText", r, "0", {1.0f, 1.0f}, {-150.0f, -112.0f}, {260, 100}, 56);
    // The coin left of the amount, clear of it up to five digits.
    Icon("coin", hud->moneyText->transform(), assets.sprite(GameAssets::kCoinSprite), {0.0f, 0.5f},
         {-10.0f, 0.0f}, {72, 72});

    // Along the bottom: the dock, its top fitted to the board's near edge by HudDockSystem, and
    // the row of buttons a margin above its bottom, in easy reach of a thumb.
    GameObject* dock = GameObject::Create("dock", r);
    hud->dock = Rect(dock, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    hud->dock->anchorMax = {1.0f, 0.0f};
    hud->dockLeastHeight = kDockLeastHeight;
    hud->dock->sizeDelta.y = hud->dockLeastHeight;
    // A soft shadow the dock throws up on the board, then its panel.
    engine::Image* shadow =
        Icon("dockShadow", dock->transform(), assets.sprite(GameAssets::kDockShadowSprite),
             {0.5f, 1.0f}, {0.0f, kShadowHeight * 0.5f}, {0.0f, kShadowHeight});
    auto* shadowRect = shadow->gameObject()->GetComponent<engine::RectTransform>();
    shadowRect->anchorMin = {0.0f, 1.0f};
    shadowRect->anchorMax = {1.0f, 1.0f};
    shadowRect->sizeDelta.x = 2.0f * kDockOverhang;
    GameObject* plate = Stretched("dockPanel", dock->transform());
    auto* plateRect = plate->GetComponent<engine::RectTransform>();
    plateRect->sizeDelta = {2.0f * kDockOverhang, kDockOverhang};
    plateRect->anchoredPosition = {0.0f, -kDockOverhang * 0.5f};
    auto* panel = plate->AddComponent<engine::Image>();
    panel->sprite = assets.sprite(GameAssets::kDockSprite);
    panel->raycastTarget = false;
    GameObject* row = GameObject::Create("buttons", dock->transform());
    Rect(row, {0.0f, 0.0f}, {0.0f, kDockMargin}, {0.0f, kButtonSize.y}, {0.5f, 0.0f});
    row->GetComponent<engine::RectTransform>()->anchorMax = {1.0f, 0.0f};
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spreadEvenly = true;
    layout->spacing = kLeastGap;
    layout->childAlignment = 0.5f;
    Transform* buttons = row->transform();
    hud->restartButton =
        HudButton("restartButton", buttons, game::PlayerText("hud.restart", "Restart"),
                  assets.sprite(GameAssets::kRestartIconSprite));
    hud->undoButton = HudButton("undoButton", buttons, game::PlayerText("hud.undo", "Undo"),
                                assets.sprite(GameAssets::kUndoIconSprite));
    // The undos left, in a badge on the button's corner.
    Transform* badge =
        Icon("badge", hud->undoButton->transform(), assets.sprite(GameAssets::kBadgeSprite),
             {1.0f, 1.0f}, {-14.0f, -14.0f}, {64, 64})
            ->transform();
    hud->undoCountText = Label("count", badge, std::to_string(undo_.undosPerLvl), {0.5f, 0.5f},
                               {0.0f, 0.0f}, {64, 64}, 34);
    hud->hintButton = HudButton("hintButton", buttons, game::PlayerText("hud.hint", "Hint"),
                                assets.sprite(GameAssets::kHintIconSprite));
    // Once the free hint is spent, the next one is a video's.
    hud->hintCostBadge =
        Icon("videoBadge", hud->hintButton->transform(), assets.sprite(GameAssets::kPlaySprite),
             {1.0f, 1.0f}, {-14.0f, -14.0f}, {60, 60})
            ->gameObject();
    hud->hintCostBadge->SetActive(false);
    hud->bonusFlaskButton =
        HudButton("bonusFlaskButton", buttons, game::PlayerText("hud.addFlask", "+Flask"),
                  assets.sprite(GameAssets::kFlaskIconSprite));
    hud->shopButton = HudButton("shopButton", buttons, game::PlayerText("hud.shop", "Shop"),
                                assets.sprite(GameAssets::kShopIconSprite));
    // At the row's end, the daily puzzle, or during a daily the way back to the levels (one shows
    // at a time, in the same place); the row spreads out evenly over those shown.
    hud->dailyButton = HudButton("dailyButton", buttons, game::PlayerText("hud.daily", "Daily"),
                                 assets.sprite(GameAssets::kStarSprite));
    hud->levelsButton = HudButton("levelsButton", buttons, game::PlayerText("hud.levels", "Levels"),
                                  assets.sprite(GameAssets::kPlaySprite));
    hud->dailyButton->gameObject()->SetActive(false);
    hud->levelsButton->gameObject()->SetActive(false);
    for (engine::Button* button : {hud->bonusFlaskButton, hud->shopButton}) {
        // The attention pulse, switched on a moment after the level starts.
        button->gameObject()->AddComponent<engine::Animator>()->SetEnabled(false);
        button->gameObject()->AddComponent<engine::ClipPlayer>()->Add<engine::PulseClip>();
    }
    // Placed now, so the buttons stand where they are drawn before anything walks the UI.
    layout->Layout();

    hud->deadEndNotice = BuildDeadEndNotice(hud, r, assets);

    // While the day's board is made, which can take a moment on a slow phone.
    GameObject* preparing = GameObject::Create("dailyPreparing", r);
    Icon(preparing, assets.sprite(GameAssets::kCardSprite), {0.5f, 0.5f}, {0.0f, 0.0f},
         {800.0f, 170.0f});
    Label("dailyPreparingText", preparing->transform(),
          game::PlayerText("daily.preparing", "Preparing today's puzzle..."), {0.5f, 0.5f},
          {0.0f, 0.0f}, {760.0f, 150.0f}, 50.0f)
        ->color = scene_ui::kCaptionColor;
    preparing->SetActive(false);
    hud->dailyPreparing = preparing;
}

GameObject* HudScenePart::BuildDeadEndNotice(GameUIScreen* hud, Transform* root,
                                             const GameAssets& assets) {
    // A light card in the band along the top that the board never enters (the framing keeps
    // the board and a ball lifted above it below BoardFramingSystem's `top`), right of the gear:
    // it lies over the level and the money while it shows, never over a ball. Its three ways on
    // are buttons of their own that take the tap, so nothing under them is touched.
    constexpr float kLeft = 30.0f + kGearSize.x + 18.0f;
    constexpr float kRight = 16.0f;
    constexpr float kTop = 10.0f;
    constexpr glm::vec2 kCard{1080.0f - kLeft - kRight, 204.0f};
    constexpr glm::vec2 kWaySize{252.0f, 112.0f};
    GameObject* notice = GameObject::Create("deadEndNotice", root);
    Icon(notice, assets.sprite(GameAssets::kCardSprite), {0.5f, 1.0f},
         {(kLeft - kRight) * 0.5f, -kTop}, kCard)
        ->color.a = 0.97f;
    auto* card = notice->GetComponent<engine::RectTransform>();
    card->pivot = {0.5f, 1.0f};
    // The card takes every tap that falls on it, between its buttons too.
    notice->GetComponent<engine::Image>()->raycastTarget = true;
    Transform* at = notice->transform();
    Label("deadEndTitle", at, game::PlayerText("deadEnd.title", "No way out from here"),
          {0.5f, 1.0f}, {0.0f, -38.0f}, {kCard.x - 40.0f, 60.0f}, 46.0f)
        ->color = scene_ui::kCaptionColor;
    struct Way {
        const char* name;
        std::string caption;
        const char* icon;
        engine::Button* GameUIScreen::*button;
    };
    const Way ways[] = {{"deadEndUndoButton", game::PlayerText("hud.undo", "Undo"),
                         GameAssets::kUndoIconSprite, &GameUIScreen::deadEndUndoButton},
                        {"deadEndRestartButton", game::PlayerText("hud.restart", "Restart"),
                         GameAssets::kRestartIconSprite, &GameUIScreen::deadEndRestartButton},
                        {"deadEndFlaskButton", game::PlayerText("hud.addFlask", "+Flask"),
                         GameAssets::kFlaskIconSprite, &GameUIScreen::deadEndFlaskButton}};
    scene_ui::ButtonStyle style =
        scene_ui::OnPanel(assets.sprite(GameAssets::kLightButtonSprite), 38.0f);
    for (size_t i = 0; i < std::size(ways); ++i) {
        style.icon = assets.sprite(ways[i].icon);
        const float x = (static_cast<float>(i) - 1.0f) * (kWaySize.x + 16.0f);
        engine::Button* way = scene_ui::MakeButton(ways[i].name, at, ways[i].caption, {0.5f, 0.0f},
                                                   {x, 18.0f + kWaySize.y * 0.5f}, kWaySize, style);
        // Each way's caption is one line, as on the dock: a longer word (Italian's "+Provetta")
        // is drawn smaller rather than broken across two.
        for (Transform* child : way->transform()->children()) {
            if (child->gameObject()->GetComponent<engine::Text>()) {
                child->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y =
                    kWaySize.y * 0.5f;
            }
        }
        hud->*(ways[i].button) = way;
    }
    notice->SetActive(false);
    return notice;
}

void HudScenePart::BuildTutorial(Transform* canvas, const engine::Sprite* card) {
    auto* tutorial = MakeScreen<TutorialUIScreen>("TutorialUIScreen", canvas, EGamestate::Tutorial);
    GameObject* root = tutorial->screen;
    // The panels take the dock's place, which HudDockSystem fits with the dock.
    GameObject* area = GameObject::Create("dockArea", root->transform());
    tutorial->dockArea =
        Rect(area, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kDockLeastHeight}, {0.5f, 0.0f});
    tutorial->dockArea->anchorMax = {1.0f, 0.0f};
    GameObject* first = Stretched("tutorial0", area->transform());
    first->SetActive(false);
    GameObject* second = Stretched("tutorial1", area->transform());
    second->SetActive(false);
    tutorial->tutorials = {first, second};
    GameObject* liftHint =
        TutorialCard("hint0", first->transform(),
                     game::PlayerText("tutorial.lift", "Tap a flask to lift its top ball"), card);
    GameObject* dropHint = TutorialCard(
        "hint1", first->transform(),
        game::PlayerText("tutorial.drop",
                         "Now tap a flask with the same colour on top, or an empty one"),
        card);
    liftHint->SetActive(false);
    dropHint->SetActive(false);
    tutorial->advices = {liftHint, dropHint};
    TutorialCard("hint", second->transform(),
                 game::PlayerText("tutorial.goal", "Sort the balls: one colour per flask"), card);
}
