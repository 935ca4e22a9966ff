/*
 * Builds the panel shown for a solved daily: a star, the title, moves and streak lines, a share
 * note and two buttons, stacked from top to bottom. The two result lines start empty, since their
 * values are not known when the scene is built. Build leaves every widget that changes or takes a
 * tap in a field of DailyUIScreen, which is how the screen reaches them later.
 */
#include "game/scene/DailyScenePart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/ui/DailyUIScreen.hpp"
#include "game/ui/UiBuilders.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::kCentre;
using scene_ui::Label;

// On the 1080 x 1920 reference canvas, y up from the panel's middle.
constexpr glm::vec2 kPanelSize{920.0f, 900.0f};
// Two of these sit side by side, centred at x = -210 and 210. Half a width is 190, so their inner
// edges are at -20 and 20, a gap of 40, and the outer edges at 400 stay inside the panel's half
// width of 460.
constexpr glm::vec2 kButtonSize{380.0f, 150.0f};
constexpr glm::vec4 kMuted{0.78f, 0.82f, 0.94f, 1.0f};

}  // namespace

void DailyScenePart::Build(SceneBuildContext& context) {
    const GameAssets& assets = context.assets;
    auto* daily =
        scene_ui::MakeScreen<DailyUIScreen>("DailyUIScreen", context.canvas, EGamestate::Daily);
    GameObject* root = daily->screen;
    // The solved board shows dimmed underneath and takes no tap.
    scene_ui::Stretched("dim", root->transform())->AddComponent<engine::Image>()->color = {
        0.03f, 0.04f, 0.09f, 0.72f};
    Transform* panel =
        scene_ui::Icon("panel", root->transform(), assets.sprite(GameAssets::kPanelSprite), kCentre,
                       {0.0f, 40.0f}, kPanelSize)
            ->transform();
    scene_ui::Icon("dailyStar", panel, assets.sprite(GameAssets::kStarSprite), kCentre,
                   {0.0f, 330.0f}, {120.0f, 120.0f});
    daily->title = Label("dailyTitle", panel, game::PlayerText("daily.solvedTitle", "Daily solved"),
                         kCentre, {0.0f, 200.0f}, {860.0f, 120.0f}, 68.0f);
    daily->movesText =
        Label("dailyMovesText", panel, "", kCentre, {0.0f, 70.0f}, {860.0f, 100.0f}, 56.0f);
    daily->streakText =
        Label("dailyStreakText", panel, "", kCentre, {0.0f, -40.0f}, {860.0f, 90.0f}, 48.0f);
    daily->streakText->color = kMuted;
    daily->sharedText =
        Label("dailySharedText", panel,
              game::PlayerText("daily.copied", "Your result is ready to paste or send"), kCentre,
              {0.0f, -130.0f}, {860.0f, 70.0f}, 38.0f);
    daily->sharedText->color = kMuted;
    // Hidden until there is something to confirm: the text says the result is ready to paste,
    // which is untrue before a share.
    daily->sharedText->gameObject()->SetActive(false);
    daily->shareButton = scene_ui::MakeButton(
        "shareButton", panel, game::PlayerText("daily.share.button", "Share"), kCentre,
        {-210.0f, -300.0f}, kButtonSize,
        scene_ui::OnPanel(assets.sprite(GameAssets::kMainButtonSprite), 50.0f, false));
    daily->backButton = scene_ui::MakeButton(
        "backToLevelsButton", panel, game::PlayerText("daily.back", "Levels"), kCentre,
        {210.0f, -300.0f}, kButtonSize,
        scene_ui::OnPanel(assets.sprite(GameAssets::kLightButtonSprite), 50.0f));
}
