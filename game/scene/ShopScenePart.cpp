/*
 * Builds the skins shop in two layers: a set of detached templates made once, and a screen with
 * its systems made anew by each build. The values read from the scene land in three member
 * objects, which serve as patterns for the components added later. The strip's template takes its
 * card holder from holder_ when the templates are made, so the values must be in before the first
 * build. Each build then hands the screen pointers to the templates and lists the two systems
 * under the shop state.
 */
#include "game/scene/ShopScenePart.hpp"
#include "game/ui/UiBuilders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/ConfigurationError.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/scene/SceneValues.hpp"
#include "game/ui/ShopUIScreen.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::Icon;
using scene_ui::Label;
using scene_ui::MakeButton;
using scene_ui::MakeScreen;
using scene_ui::OnPanel;
using scene_ui::Rect;
using scene_ui::Stretched;

// Shop layout on the 1080 x 1920 reference canvas, y up.
constexpr float kCardHeight = 560.0f;
constexpr float kCardSpacing = 40.0f;
// The strip's centre line, measured up from the bottom edge of the screen. With cards 560 high the
// strip reaches from 240 to 800.
constexpr float kStripY = 520.0f;
constexpr int kPreviewBalls = 5;
constexpr int kCardBalls = 3;

constexpr float kCaptionSize = 46.0f;

// A row of balls, one per child, painted like colours 0, 1, ... of a ball skin. The row's
// rectangle is where the UI draws them.
GameObject* Balls(const std::string& name, int count, glm::vec2 position, glm::vec2 size,
                  const engine::Mesh* sphere) {
    GameObject* row = GameObject::CreateTemplate(name);
    Rect(row, {0.5f, 0.5f}, position, size);
    for (int k = 0; k < count; ++k) {
        GameObject* ball = GameObject::Create("Ball" + std::to_string(k), row->transform());
        // Centres the row on x = 0 at a step of 1.1: three balls land at -1.1, 0 and 1.1, five run
        // from -2.2 to 2.2.
        float x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * 1.1f;
        ball->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        // Dividing by the mesh's own radius gives each ball a radius of 0.5 whatever size the mesh
        // was made in, so neighbours 1.1 apart keep a gap of 0.1. The mesh must be there and its
        // radius above zero.
        ball->transform()->SetLocalScale(glm::vec3(0.5f / sphere->radius));
        ball->AddComponent<engine::MeshRenderer>()->mesh = sphere;
    }
    return row;
}

GameObject* PlaneModel(const std::string& name, glm::vec2 position, glm::vec2 size,
                       const engine::Mesh* plane) {
    GameObject* model = GameObject::CreateTemplate(name);
    Rect(model, {0.5f, 0.5f}, position, size);
    // The board's proportions, seen from above. The scale goes on a child: on the rectangle
    // itself it would shrink the frame the plane is fitted into, not the plane.
    GameObject* board = GameObject::Create("plane", model->transform());
    // Brings a plane of any size to 1.2 wide and 1 deep: a 10 x 10 mesh is scaled by 0.12 and 0.1.
    board->transform()->SetLocalScale({1.2f / plane->width, 1.0f, 1.0f / plane->depth});
    board->AddComponent<engine::MeshRenderer>()->mesh = plane;
    return model;
}

// A picture template, its sprite given by the skin it shows.
GameObject* Picture(const std::string& name, glm::vec2 position, glm::vec2 size) {
    return Icon(GameObject::CreateTemplate(name), nullptr, scene_ui::kCentre, position, size)
        ->gameObject();
}

}  // namespace

// A Section call names the group the reads after it belong to, so a new read goes below its own
// section. Card holder values read after the first build no longer reach the strip's template,
// which is made once.
void ShopScenePart::ReadValues(SceneValues& v) {
    v.Section("ShopInitingSystem");
    // Coins and prices stay far below what a sum of them could overflow.
    v.Read("bonusMoney", initing_.bonusMoney, 0, 1000000);
    v.Read("showButtonOnTop", initing_.showButtonOnTop);
    v.Read("startPrice", initing_.startPrice, 0, 1000000);
    v.Read("increasePrice", initing_.increasePrice, 0, 1000000);
    v.Section("ShopCardHolder");
    v.Read("moveTime", holder_.moveTime, 0.0f, 60.0f);
    v.Read("selectedScale", holder_.selectedScale, 0.1f, 10.0f);
    v.Read("cardSize", holder_.cardSize, 1.0f, engine::Canvas::kReferenceWidth);
    v.Section("ShopSwipeSystem")
        .Read("minSwipeValue", swipe_.minSwipeValue, 1.0f, engine::Canvas::kReferenceHeight);
}

// Returns the first problem found, or an empty string when the checked values pass. Zero is
// accepted for bonusMoney and moveTime, while scale, card size and swipe distance have to be above
// zero.
std::string ShopScenePart::Check() const {
    if (initing_.bonusMoney < 0) {
        return "ShopInitingSystem.bonusMoney must not be negative";
    }
    if (holder_.moveTime < 0.0f) {
        return "ShopCardHolder.moveTime must not be negative";
    }
    if (holder_.selectedScale <= 0.0f || holder_.cardSize <= 0.0f) {
        return "ShopCardHolder.selectedScale and cardSize must be positive";
    }
    if (swipe_.minSwipeValue <= 0.0f) {
        return "ShopSwipeSystem.minSwipeValue must be positive";
    }
    return {};
}

// Looks up the four button sprites first, so a missing one ends the method before any template
// exists. templatesMade_ then stays false and the next build starts over without leftovers.
bool ShopScenePart::MakeTemplates(const GameAssets& assets) {
    const engine::Sprite* sprites[4] = {};
    // The order here fixes the indexes used below: 0 and 1 go to the card holder, 2 and 3 to the
    // category buttons.
    const char* names[4] = {kSelectSprite, kSelectedSprite, kCurrentCategorySprite,
                            kCategorySprite};
    for (int i = 0; i < 4; ++i) {
        sprites[i] = assets.sprite(names[i]);
        if (!sprites[i]) {
            Zolvan::ConfigurationError(std::string("skins/sprites.json has no sprite \"") +
                                       names[i] + "\" for the shop's buttons");
            return false;
        }
    }
    holder_.selectSprite = sprites[0];
    holder_.selectedSprite = sprites[1];
    // The current category's picture comes first; Build relies on that when it gives index 0 to
    // the first button and index 1 to the others.
    categorySprites_ = {sprites[2], sprites[3]};
    coin_ = assets.sprite(GameAssets::kCoinSprite);
    backdrop_ = assets.sprite(GameAssets::kShopBackdropSprite);
    lightButton_ = assets.sprite(GameAssets::kLightButtonSprite);
    const engine::Sprite* videoButton = assets.sprite(GameAssets::kVideoButtonSprite);
    const float card = holder_.cardSize;

    // A skin card: child 0 the selected marker, child 1 the buy button with its price, child 2
    // the select button. An unowned skin shows its buy button until it is bought.
    cardTemplate_ = GameObject::CreateTemplate("card");
    Rect(cardTemplate_, {0.0f, 0.5f}, {0.0f, 0.0f}, {card, kCardHeight});
    cardTemplate_->AddComponent<engine::Image>()->sprite = assets.sprite(GameAssets::kCardSprite);
    GameObject* marker =
        Icon("selected", cardTemplate_->transform(), assets.sprite(GameAssets::kStarSprite),
             {1.0f, 1.0f}, {-46.0f, -46.0f}, {84.0f, 84.0f})
            ->gameObject();
    marker->SetActive(false);
    const glm::vec2 buttonSize{card - 40.0f, 110.0f};
    engine::Button* buy =
        MakeButton("buy", cardTemplate_->transform(), "0", {0.5f, 0.0f}, {0.0f, 80.0f}, buttonSize,
                   OnPanel(assets.sprite(GameAssets::kMainButtonSprite), kCaptionSize, false));
    Icon("coin", buy->transform(), coin_, {0.0f, 0.5f}, {44.0f, 0.0f}, {56.0f, 56.0f});
    // The select button has the same anchor, offset and size as the buy button, so only one of the
    // two should be active at a time; the template starts with this one off.
    engine::Button* select = MakeButton(
        "select", cardTemplate_->transform(), game::PlayerText("shop.selectCaption", "Select"),
        {0.5f, 0.0f}, {0.0f, 80.0f}, buttonSize, OnPanel(sprites[0], kCaptionSize, false));
    selectCaption_ = select->gameObject()->GetComponentInChildren<engine::Text>(true);
    select->gameObject()->SetActive(false);

    // A strip whose anchored x of 0 puts its first card in the middle of the screen.
    cardHolderTemplate_ = GameObject::CreateTemplate("cards");
    // The pivot of {0, 0.5} puts the strip's left edge, not its centre, on the middle of the
    // screen; the padding below counts on that.
    Rect(cardHolderTemplate_, {0.5f, 0.0f}, {0.0f, kStripY}, {card, kCardHeight}, {0.0f, 0.5f});
    auto* layout = cardHolderTemplate_->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kCardSpacing;
    // Pulls the first card half its width to the left of that edge. A card of 400 then covers -200
    // to 200, and with the spacing of 40 the second starts at 240, so neighbouring centres are 440
    // apart.
    layout->padding.left = -card * 0.5f;
    // holder_ needs its two sprites before this line, because the component is made from it here.
    cardHolderTemplate_->AddComponent<ShopCardHolder>(holder_);

    // The bonus card: child 0 its button, child 1 the amount.
    bonusCardTemplate_ = GameObject::CreateTemplate("bonusCard");
    Rect(bonusCardTemplate_, {0.0f, 0.5f}, {0.0f, 0.0f}, {card, kCardHeight});
    bonusCardTemplate_->AddComponent<engine::Image>()->sprite =
        assets.sprite(GameAssets::kBonusCardSprite);
    // The play badge left of the caption, which is centred in the room beside it.
    scene_ui::ButtonStyle watchStyle = OnPanel(videoButton, kCaptionSize, false);
    watchStyle.icon = assets.sprite(GameAssets::kPlaySprite);
    watchCaption_ = MakeButton("watch", bonusCardTemplate_->transform(),
                               game::PlayerText("shop.watch", "Watch"), {0.5f, 0.0f}, {0.0f, 80.0f},
                               buttonSize, watchStyle)
                        ->gameObject()
                        ->GetComponentInChildren<engine::Text>(true);
    Label("amount", bonusCardTemplate_->transform(), "+0", {0.5f, 0.5f}, {0.0f, 40.0f},
          {card, 120.0f}, 72.0f)
        ->color = {0.45f, 0.22f, 0.02f, 1.0f};
    Icon("coins", bonusCardTemplate_->transform(), assets.sprite(GameAssets::kCoinStackSprite),
         {0.5f, 0.5f}, {0.0f, 170.0f}, {200.0f, 150.0f});

    bonusPreviewTemplate_ = Picture("bonusPreview", {0.0f, 240.0f}, {440.0f, 330.0f});
    bonusPreviewTemplate_->GetComponent<engine::Image>()->sprite =
        assets.sprite(GameAssets::kCoinStackSprite);
    // Empty for now: Build writes the words into it right after the templates are made.
    previewCaption_ = Label("caption", bonusPreviewTemplate_->transform(), "", {0.5f, 0.0f},
                            {0.0f, -40.0f}, {900.0f, 100.0f}, 54.0f);

    extraButtonTemplate_ = GameObject::CreateTemplate("extraButtonRoot");
    Rect(extraButtonTemplate_, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 110.0f});
    engine::Button* extra =
        MakeButton("button", extraButtonTemplate_->transform(), "+0", {0.5f, 0.5f}, {0.0f, 0.0f},
                   {360.0f, 110.0f}, OnPanel(videoButton, kCaptionSize, false));
    Icon("play", extra->transform(), assets.sprite(GameAssets::kPlaySprite), {0.0f, 0.5f},
         {50.0f, 0.0f}, {64.0f, 64.0f});
    Icon("coin", extra->transform(), coin_, {1.0f, 0.5f}, {-50.0f, 0.0f}, {56.0f, 56.0f});

    // The 3D models sit under the canvas; the UI draws them into their rectangles.
    const engine::Mesh* sphere = assets.mesh(GameAssets::kSphereMesh);
    const engine::Mesh* plane = assets.mesh(GameAssets::kPlaneMesh);
    const glm::vec2 modelSize{card - 50.0f, 220.0f};
    // The large previews sit between the extra-coins button and the strip of cards.
    settings_ = {
        ShopSettings{VisualType::Ball,
                     Balls("ballModel", kCardBalls, {0.0f, 70.0f}, modelSize, sphere),
                     Balls("ballPreview", kPreviewBalls, {0.0f, 230.0f}, {900.0f, 300.0f}, sphere)},
        ShopSettings{VisualType::Plane, PlaneModel("planeModel", {0.0f, 70.0f}, modelSize, plane),
                     PlaneModel("planePreview", {0.0f, 230.0f}, {600.0f, 420.0f}, plane)},
        ShopSettings{VisualType::Background,
                     Picture("backgroundModel", {0.0f, 70.0f}, {card - 130.0f, 300.0f}),
                     Picture("backgroundPreview", {0.0f, 225.0f}, {252.0f, 430.0f})},
    };
    templatesMade_ = true;
    return true;
}

// Assembles the screen, then the systems. When the templates cannot be made it leaves before
// adding anything, so the scene gets neither the shop screen nor its systems.
void ShopScenePart::Build(SceneBuildContext& context) {
    if (!templatesMade_ && !MakeTemplates(context.assets)) {
        return;
    }
    // The templates outlive a scene: each build writes their captions in the language it speaks.
    for (auto [caption, text] :
         {std::pair{selectCaption_, game::PlayerText("shop.selectCaption", "Select")},
          std::pair{watchCaption_, game::PlayerText("shop.watch", "Watch")},
          std::pair{previewCaption_,
                    game::PlayerText("shop.watchCaption", "Watch a video for coins")}}) {
        // Two of the three captions were found by searching a button's children, so a null is
        // skipped instead of written through.
        if (caption) {
            caption->text = text;
        }
    }
    auto* shop = MakeScreen<ShopUIScreen>("ShopUIScreen", context.canvas, EGamestate::Shop);
    GameObject* root = shop->screen;
    Transform* r = root->transform();
    // The shop covers the board: a calm backdrop of its own, whatever the camera sees.
    auto* backdrop = Stretched("backdrop", r)->AddComponent<engine::Image>();
    backdrop->sprite = backdrop_;
    backdrop->raycastTarget = false;
    shop->moneyText =
        Label("moneyText", r, "0", {1.0f, 1.0f}, {-150.0f, -120.0f}, {260.0f, 100.0f}, 56.0f);
    shop->moneyText->spoken = game::PlayerText("shop.moneySpoken", "You have {0} coins");
    Icon("coin", shop->moneyText->transform(), coin_, {0.0f, 0.5f}, {-10.0f, 0.0f}, {72.0f, 72.0f});
    shop->backToGameButton =
        MakeButton("backToGameButton", r, game::PlayerText("shop.back", "Back"), {0.0f, 1.0f},
                   {150.0f, -120.0f}, {220.0f, 120.0f}, OnPanel(lightButton_, kCaptionSize));
    // Listed in the order of VisualType's values, because the loop below uses one index for both
    // the caption and the type.
    const std::string captions[] = {game::PlayerText("shop.balls", "Balls"),
                                    game::PlayerText("shop.plane", "Plane"),
                                    game::PlayerText("shop.background", "Background")};
    for (int i = 0; i < 3; ++i) {
        auto type = static_cast<VisualType>(i);
        // The buttons stand 340 apart, at -340, 0 and 340; a width of 320 leaves 20 between
        // neighbours. The first one starts with the current category's picture.
        shop->switchButtons.push_back(
            MakeButton(std::string("category:") + ShopUIScreen::TypeName(type), r, captions[i],
                       {0.5f, 1.0f}, {static_cast<float>(i - 1) * 340.0f, -300.0f},
                       {320.0f, 120.0f}, OnPanel(categorySprites_[i == 0 ? 0 : 1], kCaptionSize)));
    }
    GameObject* extraHolder = GameObject::Create("extraButtonHolder", r);
    Rect(extraHolder, {0.5f, 1.0f}, {0.0f, -460.0f}, {360.0f, 110.0f});
    shop->extraButtonHolder = extraHolder->transform();
    // The entries are copied, but the model and preview pointers in them still lead to the shared
    // templates. Altering or destroying one of those would carry over into the next build.
    shop->shopSettings.assign(settings_.begin(), settings_.end());
    shop->cardTemplate = cardTemplate_;
    shop->cardHolderTemplate = cardHolderTemplate_;
    shop->categoryButtonSprites.assign(categorySprites_.begin(), categorySprites_.end());
    shop->extraButton = extraButtonTemplate_;
    shop->bonusMoneyCard = bonusCardTemplate_;
    shop->bonusMoneyPreview = bonusPreviewTemplate_;

    auto* initing = GameObject::Create("ShopInitingSystem", context.systems)
                        ->AddComponent<ShopInitingSystem>(initing_);
    // Set on the new system and not on initing_, so the camera of one scene is not carried into
    // the next. Without a shop camera it is null.
    initing->shopCamera = context.shopCamera ? context.shopCamera->gameObject() : nullptr;
    auto* swipe = GameObject::Create("ShopSwipeSystem", context.systems)
                      ->AddComponent<ShopSwipeSystem>(swipe_);
    // What travels far enough to swipe the strip is a drag for every button too: a swipe across
    // the middle card never buys it.
    if (auto* events = context.canvas->gameObject()->GetComponent<engine::UIEventSystem>()) {
        // The event system sits on the canvas, so this distance is not limited to the shop's own
        // widgets.
        events->dragDistance = swipe_.minSwipeValue;
    }
    std::vector<Zolvan::GameSystem*>& systems = context.stateSystems[EGamestate::Shop];
    // Creating a system under context.systems does not list it for a state; a further shop system
    // needs its own push here as well.
    systems.push_back(initing);
    systems.push_back(swipe);
}
