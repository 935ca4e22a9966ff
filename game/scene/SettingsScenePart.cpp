/*
 * Builds the settings screen under the canvas: a dimmed backdrop, then one panel holding the
 * title, the language, the switches, the ball speed, the symbols with their preview, a note and
 * the close button. Row makes each switch line and returns the state text and button, while the
 * caption stays as made. Build stores the controls and sprites in the SettingsUIScreen component,
 * and adds no system to any state. Positions within the panel are fixed numbers, so moving one row
 * means checking its neighbours.
 */
#include "game/scene/SettingsScenePart.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/scene/ShopScenePart.hpp"
#include "game/ui/SettingsUIScreen.hpp"
#include "game/ui/UiBuilders.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::kCentre;
using scene_ui::Label;
using scene_ui::MakeScreen;
using scene_ui::Rect;
using scene_ui::Stretched;

// The panel's rows on the 1080 x 1920 reference canvas, y up from the panel's middle.
constexpr glm::vec2 kPanelSize{920.0f, 1600.0f};
// Balls of the first colours of the selected skin, with their symbols.
constexpr int kPreviewBalls = 6;
constexpr float kRowWidth = 780.0f;
constexpr glm::vec2 kSwitchSize{200.0f, 110.0f};
// Three of these with two gaps of 30 fill kRowWidth exactly: 3 * 240 + 2 * 30 = 780. Change the
// widths together.
constexpr glm::vec2 kChoiceSize{240.0f, 110.0f};
constexpr glm::vec2 kLanguageSize{430.0f, 110.0f};
constexpr float kCaptionSize = 52.0f;
constexpr glm::vec4 kMuted{0.78f, 0.82f, 0.94f, 1.0f};

// One setting: its caption at the left, "On" or "Off" and its switch at the right.
SettingsUIScreen::Toggle Row(const std::string& name, Transform* panel, const std::string& caption,
                             float y, const engine::Sprite* switchSprite) {
    // Everything hangs on the row object, so the parts are placed from its left or right edge and
    // move with it when `y` changes.
    GameObject* row = GameObject::Create(name + "Row", panel);
    Rect(row, kCentre, {0.0f, y}, {kRowWidth, 130.0f});
    // Offsets reach a box's middle: 250 from the left edge with a width of 500 puts the caption's
    // start on the row's edge.
    engine::Text* label = Label(name + "Label", row->transform(), caption, {0.0f, 0.5f},
                                {250.0f, 0.0f}, {500.0f, 110.0f}, kCaptionSize);
    label->align = engine::Text::Align::Left;
    SettingsUIScreen::Toggle toggle;
    // Centred 270 in from the right with a width of 120, the box ends 210 from the edge, 10 short
    // of the 200 wide switch.
    toggle.state = Label(name + "State", row->transform(), game::PlayerText("settings.on", "On"),
                         {1.0f, 0.5f}, {-270.0f, 0.0f}, {120.0f, 100.0f}, 44.0f);
    toggle.state->align = engine::Text::Align::Right;
    toggle.state->color = kMuted;
    // The switch picture is the button's own panel and the button gets no text, since the state is
    // written beside it.
    scene_ui::ButtonStyle style;
    style.panel = switchSprite;
    toggle.button = scene_ui::MakeButton(name + "Toggle", row->transform(), "", {1.0f, 0.5f},
                                         {-kSwitchSize.x * 0.5f, 0.0f}, kSwitchSize, style);
    return toggle;
}

}  // namespace

void SettingsScenePart::Build(SceneBuildContext& context) {
    const GameAssets& assets = context.assets;
    auto* settings =
        MakeScreen<SettingsUIScreen>("SettingsUIScreen", context.canvas, EGamestate::Settings);
    GameObject* root = settings->screen;
    // The board shows dimmed underneath and takes no tap while the settings are open.
    Stretched("dim", root->transform())->AddComponent<engine::Image>()->color = {0.03f, 0.04f,
                                                                                 0.09f, 0.72f};
    Transform* panel =
        scene_ui::Icon("panel", root->transform(), assets.sprite(GameAssets::kPanelSprite), kCentre,
                       {0.0f, 40.0f}, kPanelSize)
            ->transform();
    Label("settingsTitle", panel, game::PlayerText("settings.title", "Settings"), kCentre,
          {0.0f, 690.0f}, {800.0f, 130.0f}, 76.0f);
    // The language, named in itself; each press speaks the next one the game has texts for.
    GameObject* languageRow = GameObject::Create("languageRow", panel);
    // The caption's 340 and the button's 430 leave a gap of 10 in the 780 wide row.
    Rect(languageRow, kCentre, {0.0f, 560.0f}, {kRowWidth, 130.0f});
    Label("languageLabel", languageRow->transform(),
          game::PlayerText("settings.language", "Language"), {0.0f, 0.5f}, {170.0f, 0.0f},
          {340.0f, 110.0f}, kCaptionSize)
        ->align = engine::Text::Align::Left;
    settings->languageButton = scene_ui::MakeButton(
        "languageButton", languageRow->transform(), "", {1.0f, 0.5f},
        {-kLanguageSize.x * 0.5f, 0.0f}, kLanguageSize,
        scene_ui::OnPanel(assets.sprite(ShopScenePart::kCategorySprite), 40.0f));
    // Both must be set before the rows below, which take their first picture from these fields: on
    // for sound and vibration, off for reduced motion and symbols.
    settings->onSprite = assets.sprite(GameAssets::kToggleOnSprite);
    settings->offSprite = assets.sprite(GameAssets::kToggleOffSprite);
    settings->sound = Row("sound", panel, game::PlayerText("settings.sound", "Sound"), 420.0f,
                          settings->onSprite);
    settings->vibration =
        Row("vibration", panel, game::PlayerText("settings.vibration", "Vibration"), 270.0f,
            settings->onSprite);
    settings->reduceMotion =
        Row("reduceMotion", panel, game::PlayerText("settings.reduceMotion", "Reduce motion"),
            120.0f, settings->offSprite);
    // The balls' speed: three choices under their caption, the chosen one lit.
    Label("gameSpeedLabel", panel, game::PlayerText("settings.gameSpeed", "Game speed"), kCentre,
          {0.0f, -10.0f}, {kRowWidth, 90.0f}, kCaptionSize)
        ->align = engine::Text::Align::Left;
    // All three speed buttons are built with the plain look; the chosen one's sprite is only
    // stored here for the screen.
    settings->choiceSprite = assets.sprite(ShopScenePart::kCategorySprite);
    settings->chosenSprite = assets.sprite(ShopScenePart::kCurrentCategorySprite);
    const std::string speeds[] = {game::PlayerText("settings.speedSlow", "Slow"),
                                  game::PlayerText("settings.speedNormal", "Normal"),
                                  game::PlayerText("settings.speedFast", "Fast")};
    const char* speedNames[] = {"speedSlowButton", "speedNormalButton", "speedFastButton"};
    // The count comes from `speedButtons`, while the texts and names hold three entries each, so a
    // longer array would need more of both. Centres fall at -270, 0 and 270, as k - 1 runs from -1
    // to 1 in steps of 240 + 30.
    for (size_t k = 0; k < settings->speedButtons.size(); ++k) {
        settings->speedButtons[k] = scene_ui::MakeButton(
            speedNames[k], panel, speeds[k], kCentre,
            {(static_cast<float>(k) - 1.0f) * (kChoiceSize.x + 30.0f), -110.0f}, kChoiceSize,
            scene_ui::OnPanel(settings->choiceSprite, 44.0f));
    }
    settings->symbols =
        Row("symbols", panel, game::PlayerText("settings.symbols", "Colour symbols"), -250.0f,
            settings->offSprite);
    Label("symbolsCaption", panel,
          game::PlayerText("settings.symbolsCaption", "A shape on every ball tells its colour"),
          kCentre, {0.0f, -345.0f}, {780.0f, 70.0f}, 36.0f)
        ->color = kMuted;
    GameObject* preview = GameObject::Create("symbolsPreview", panel);
    Rect(preview, kCentre, {0.0f, -480.0f}, {780.0f, 170.0f});
    // The mesh must be there, as its radius is read for the scale of each ball.
    const engine::Mesh* sphere = assets.mesh(GameAssets::kSphereMesh);
    for (int k = 0; k < kPreviewBalls; ++k) {
        GameObject* ball = GameObject::Create("ball" + std::to_string(k), preview->transform());
        // Centres the line on the preview: with 6 balls, k - 2.5 gives -2.875 for the first and
        // 2.875 for the last, 1.15 apart.
        ball->transform()->SetLocalPosition(
            {(static_cast<float>(k) - static_cast<float>(kPreviewBalls - 1) * 0.5f) * 1.15f, 0.0f,
             0.0f});
        // Brings the ball to a radius of 0.5 whatever the mesh's own: a radius of 2 gives a scale
        // of 0.25. Being 1 across, neighbours keep a gap of 0.15.
        ball->transform()->SetLocalScale(glm::vec3(0.5f / sphere->radius));
        ball->AddComponent<engine::MeshRenderer>()->mesh = sphere;
    }
    // The screen is handed the parent only; the balls are its children, ball0 at the left to ball5
    // at the right.
    settings->symbolsPreview = preview;
    engine::Text* note =
        Label("settingsNote", panel,
              game::PlayerText("settings.notStored",
                               "Could not be stored: these settings last until you leave."),
              kCentre, {0.0f, -640.0f}, {820.0f, 80.0f}, 34.0f);
    note->color = {1.0f, 0.62f, 0.6f, 1.0f};
    settings->note = note->gameObject();
    // The text tells of a failed store, so it must not show on a freshly built screen.
    settings->note->SetActive(false);
    // The middle sits 60 in from both edges, at (400, 740), so the 120 wide button fits flush into
    // the panel's top right corner.
    settings->closeButton = scene_ui::MakeButton(
        "settingsCloseButton", panel, "", kCentre,
        {kPanelSize.x * 0.5f - 60.0f, kPanelSize.y * 0.5f - 60.0f}, {120.0f, 120.0f},
        scene_ui::OnPanel(assets.sprite(GameAssets::kCloseSprite), 40.0f));
    settings->closeButton->label = game::PlayerText("settings.close", "Close the settings");
}
