/*
 * Reads, checks and builds the screens that follow a level, two forms of the level-complete screen
 * and the present box, and the rating prompt, each with its system. Values go from the scene into
 * prototype members, Check refuses unusable ones, and the builders then copy those prototypes onto
 * new objects. Build first makes the preview templates and looks up the sprites, which the
 * builders share and later builds reuse. Each builder links a screen to its labels, pictures and
 * buttons, then returns its system, which Build files under the game state that shows the screen.
 */
#include "game/scene/RewardScenePart.hpp"
#include "game/ui/UiBuilders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/PlayerText.hpp"
#include "game/scene/SceneValues.hpp"
#include "game/ui/NextV2ButtonsUI.hpp"
#include "game/ui/NextV2GiftUI.hpp"
#include "game/ui/NextV2OpenedGiftUI.hpp"
#include "game/ui/RateUIScreen.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using scene_ui::kCentre;
using scene_ui::MakeButton;
using scene_ui::MakeScreen;
using scene_ui::OnPanel;
using scene_ui::Rect;
using scene_ui::Stretched;
using scene_ui::System;

// --- small builders for the screen-space UI (reference canvas 1080 x 1920, y up) ----------

constexpr glm::vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
constexpr float kCaptionSize = 48.0f;

// A group that only places its children.
GameObject* Group(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                  bool active = true) {
    // Passing active as false hides the children along with the group, so a caller can fill a
    // hidden group and have it shown later with one switch.
    GameObject* object = GameObject::Create(name, parent);
    Rect(object, kCentre, position, size);
    object->SetActive(active);
    return object;
}

// Every label of these screens is placed from the centre of its parent.
engine::Text* Label(const std::string& name, Transform* parent, const std::string& text,
                    glm::vec2 position, glm::vec2 size, float fontSize) {
    return scene_ui::Label(name, parent, text, kCentre, position, size, fontSize);
}

// Every picture of these screens is placed from the centre of its parent too.
engine::Image* Picture(const std::string& name, Transform* parent, const engine::Sprite* sprite,
                       glm::vec2 position, glm::vec2 size) {
    return scene_ui::Icon(name, parent, sprite, kCentre, position, size);
}

// A count of coins: the coin beside its "+N" text.
engine::Text* CoinCount(const std::string& name, Transform* parent, const engine::Sprite* coin,
                        glm::vec2 position, float fontSize) {
    // The offsets scale with the font, so the pair keeps its proportions at another size. At 96
    // the coin is 110.4 across and centred 148.8 left of the position, and the text box is centred
    // 52.8 right of it.
    const float icon = fontSize * 1.15f;
    Picture(name + "Coin", parent, coin, position + glm::vec2(-fontSize * 1.55f, 0.0f),
            {icon, icon});
    engine::Text* text = Label(name, parent, "+0", position + glm::vec2(fontSize * 0.55f, 0.0f),
                               {600, fontSize * 1.45f}, fontSize);
    text->color = kGold;
    text->spoken = game::PlayerText("reward.coinsSpoken", "{0} coins");
    return text;
}

// A reward screen, over the shared background panel dimmed.
template <class T>
T* RewardScreen(const char* name, Transform* canvas, const T& prototype, EGamestate type) {
    // T is deduced from the prototype, so the caller gets its own screen type back. The background
    // fields are set on the new screen afterwards and so override whatever the prototype held.
    T* screen = MakeScreen(name, canvas, type, prototype);
    screen->useBackground = true;
    screen->backgroundColor = {0.05f, 0.07f, 0.14f, 0.85f};
    return screen;
}

// Rays turning behind a present or gift, its shine, and the picture filled by progress (under a
// holder of its own, which is what hides it).
struct PresentParts {
    // Pointers into the objects MakePresent has just made, for the caller to copy into its own
    // component. The rays and the shine are children of the caller's parent, not of the picture's
    // holder, so hiding the holder leaves them showing.
    engine::RectTransform* projectors;
    GameObject* shine;
    engine::Image* image;
};
// Used for both the gift and the present, which differ in parent, position and picture name. The
// outline and the filled picture have the same sprite, size and centre, so the filled part covers
// the outline exactly.
PresentParts MakePresent(Transform* parent, const RewardScenePart::Art& art, glm::vec2 position,
                         const char* imageName) {
    PresentParts parts{};
    engine::Image* projectors = Picture("projectors", parent, art.rays, position, {900, 900});
    parts.projectors = projectors->gameObject()->GetComponent<engine::RectTransform>();
    parts.shine = Picture("shine", parent, art.shine, position, {640, 640})->gameObject();
    GameObject* holder = Group(std::string(imageName) + "Holder", parent, position, {420, 420});
    // The empty gift shows faintly; the progress fills it in from the bottom.
    Picture("giftOutline", holder->transform(), art.gift, {0.0f, 0.0f}, {420, 420})->color = {
        0.3f, 0.32f, 0.45f, 0.7f};
    parts.image = Picture(imageName, holder->transform(), art.gift, {0.0f, 0.0f}, {420, 420});
    // Filled lets the picture be drawn in part, which is how it shows progress.
    parts.image->fillType = engine::Image::FillType::Filled;
    return parts;
}

// Returns an empty string for a usable range. The size is tested first because the later tests
// index the vector, which may have come from the scene with a different number of entries. The
// upper end is exclusive: [5, 6] passes and means 5 coins, while [5, 5] holds no amount at all and
// is refused.
std::string CheckMoneyRange(const std::vector<int>& range, const char* section) {
    if (range.size() != 2 || range[0] < 0 || range[0] >= range[1]) {
        return std::string(section) +
               ".moneyRange must be [x, y] with 0 <= x < y (coins from x up to y - 1)";
    }
    return {};
}

}  // namespace

// The ranges are kept a second time as vectors, because a vector can hold a list of the wrong
// length for Check to report. Starting them from the systems' own defaults gives them two entries
// before anything is read; left empty, they would fail Check.
RewardScenePart::RewardScenePart() {
    giftMoneyRange_ = {rewardingV2_.moneyRange.x, rewardingV2_.moneyRange.y};
    presentMoneyRange_ = {boxGifting_.moneyRange.x, boxGifting_.moneyRange.y};
}

// --- values ------------------------------------------------------------------------------------

void RewardScenePart::ReadValues(SceneValues& v) {
    // Coins stay far below what a multiplied or summed reward could overflow; positions on the
    // 1080 x 1920 canvas within a screen of it; times within an hour.
    constexpr int kManyLevels = 1000000;
    // Even the largest reward times the largest adMult, 1000000 x 100 = 100000000, fits in a
    // 32-bit int, whose limit is 2147483647. Raising either limit needs this product worked out
    // again.
    constexpr int kCoins = 1000000;
    constexpr float kLongest = 3600.0f;
    constexpr float kAcross = 2000.0f;
    // A Read belongs to the Section named last, and several sections use the same keys
    // (animationTime, adMult, moneyChance), so a Read moved past the next Section would take
    // another system's value.
    v.Section("PlayerRewardingSystem");
    // The limits given here are wider than what the game accepts: 0 lies within them, but Check
    // asks for at least 1.
    v.Read("actionsPerFlask", rewarding_.actionsPerFlask, 0, 1000);
    v.Read("freeLevels", rewarding_.freeLevels, 0, kManyLevels);
    v.Read("animationTime", rewarding_.animationTime, 0.0f, kLongest);
    v.Read("waitTime", rewarding_.waitTime, 0.0f, kLongest);
    v.Read("adMult", rewarding_.adMult, 1, 100);
    v.Section("NextUIScreen");
    v.Read("animationTime", nextScreen_.animationTime, 0.0f, kLongest);
    v.Read("timeToSkip", nextScreen_.timeToSkip, 0.0f, kLongest);
    v.Section("NextUIADBonusButton");
    v.Read("multTextFreeplayPosition", bonusButton_.multTextFreeplayPosition, -kAcross, kAcross);
    v.Read("rewardHolderFreeplayPosition", bonusButton_.rewardHolderFreeplayPosition, -kAcross,
           kAcross);
    v.Section("PlayerRewardingSystemV2");
    v.Read("actionsPerFlask", rewardingV2_.actionsPerFlask, 0, 1000);
    v.Read("freeLevels", rewardingV2_.freeLevels, 0, kManyLevels);
    v.Read("adMult", rewardingV2_.adMult, 1, 100);
    // A fraction, where moneyChance below is a percentage: a quarter is 0.25 here and 25 there.
    v.Read("giftPercents", rewardingV2_.giftPercents, 0.0f, 1.0f);
    v.Read("moneyChance", rewardingV2_.moneyChance, 0, 100);
    // Goes into the vector, not straight into the system; the copy into rewardingV2_ is made at
    // the end of this method.
    v.Read("moneyRange", giftMoneyRange_, 0, kCoins);
    v.Read("waitTime", rewardingV2_.waitTime, 0.0f, kLongest);
    v.Section("NextUIScreenV2");
    v.Read("skipButtonsDelay", nextScreenV2_.skipButtonsDelay, 0.0f, kLongest);
    // A duration in spite of its name: Check compares it with skipButtonsDelay, so a larger number
    // means a slower count. The rotationSpeed values are likewise limited and reported as seconds.
    v.Read("animationSpeed", nextScreenV2_.animationSpeed, 0.01f, 100.0f);
    v.Section("NextV2GiftUI").Read("rotationSpeed", giftUI_.rotationSpeed, 0.01f, kLongest);
    // Held by this part itself, as NextV2ButtonsUI has no prototype here; BuildNextV2 sets it on
    // the new component.
    v.Section("NextV2ButtonsUI").Read("nextLevelPosition", nextLevelPosition_, -kAcross, kAcross);
    v.Section("BoxGiftingSystem");
    v.Read("presentMinMax", boxGifting_.presentMinMax, 0.0f, 1.0f);
    v.Read("moneyChance", boxGifting_.moneyChance, 0, 100);
    v.Read("moneyRange", presentMoneyRange_, 0, kCoins);
    v.Section("PresentBoxUIScreen");
    v.Read("timeToSkip", presentScreen_.timeToSkip, 0.0f, kLongest);
    v.Read("rotationSpeed", presentScreen_.rotationSpeed, 0.01f, kLongest);
    v.Read("animationTime", presentScreen_.animationTime, 0.0f, kLongest);
    v.Section("RateusSystem");
    v.Read("googlePlayID", rateus_.googlePlayID);
    v.Read("animationTime", rateus_.animationTime, 0.0f, kLongest);
    // Up to ten years.
    v.Read("hideSeconds", rateus_.hideSeconds, 0, 10 * 365 * 86400);
    // The product is 315360000, which still fits in a 32-bit int; ten times as long would not.
    v.Read("dislikeSeconds", rateus_.dislikeSeconds, 0, 10 * 365 * 86400);
    v.Read("afterLevel", rateus_.afterLevel, 0, kManyLevels);
    // Indexing is allowed only with exactly two entries. With any other length the system keeps
    // its earlier range, and Check, which looks at the vector and not at this copy, reports the
    // bad list.
    if (giftMoneyRange_.size() == 2) {
        rewardingV2_.moneyRange = {giftMoneyRange_[0], giftMoneyRange_[1]};
    }
    if (presentMoneyRange_.size() == 2) {
        boxGifting_.moneyRange = {presentMoneyRange_[0], presentMoneyRange_[1]};
    }
}

// Returns the first problem found, naming section and field as the scene file does, or an empty
// string when the values can be used. It looks at the members, so defaults set in code are held to
// the same rules as values that were read. Rules between two fields, such as a delay against a
// duration, can be stated only here, as the reading limits apply to one field at a time.
std::string RewardScenePart::Check() const {
    // A braced list needs one element type, so the whole numbers and the floats are checked in
    // separate loops. A new field goes into the loop of its own type and rule.
    for (const auto& [value, name] :
         {std::pair{rewarding_.actionsPerFlask, "PlayerRewardingSystem.actionsPerFlask"},
          std::pair{rewardingV2_.actionsPerFlask, "PlayerRewardingSystemV2.actionsPerFlask"},
          std::pair{rewarding_.adMult, "PlayerRewardingSystem.adMult"},
          std::pair{rewardingV2_.adMult, "PlayerRewardingSystemV2.adMult"}}) {
        if (value < 1) {
            return std::string(name) + " must be at least 1";
        }
    }
    for (const auto& [value, name] :
         {std::pair{rewardingV2_.moneyChance, "PlayerRewardingSystemV2.moneyChance"},
          std::pair{boxGifting_.moneyChance, "BoxGiftingSystem.moneyChance"}}) {
        if (value < 0 || value > 100) {
            return std::string(name) + " must be a percentage from 0 to 100";
        }
    }
    for (const auto& [value, name] :
         {std::pair{nextScreen_.animationTime, "NextUIScreen.animationTime"},
          std::pair{nextScreenV2_.animationSpeed, "NextUIScreenV2.animationSpeed"},
          std::pair{giftUI_.rotationSpeed, "NextV2GiftUI.rotationSpeed"},
          std::pair{presentScreen_.animationTime, "PresentBoxUIScreen.animationTime"},
          std::pair{presentScreen_.rotationSpeed, "PresentBoxUIScreen.rotationSpeed"}}) {
        // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
        // false, and value <= 0.0f would let it through.
        if (!(value > 0.0f)) {
            return std::string(name) + " must be more than 0 seconds";
        }
    }
    for (const auto& [value, name] :
         {std::pair{rewarding_.animationTime, "PlayerRewardingSystem.animationTime"},
          std::pair{rewarding_.waitTime, "PlayerRewardingSystem.waitTime"},
          std::pair{rewardingV2_.waitTime, "PlayerRewardingSystemV2.waitTime"},
          std::pair{nextScreen_.timeToSkip, "NextUIScreen.timeToSkip"},
          std::pair{presentScreen_.timeToSkip, "PresentBoxUIScreen.timeToSkip"},
          std::pair{rateus_.animationTime, "RateusSystem.animationTime"}}) {
        // Zero is accepted here, unlike in the loop above: these waits and animations may take no
        // time at all. The negation again catches NaN.
        if (!(value >= 0.0f)) {
            return std::string(name) + " must not be negative";
        }
    }
    if (!(rewardingV2_.giftPercents > 0.0f && rewardingV2_.giftPercents <= 1.0f)) {
        return "PlayerRewardingSystemV2.giftPercents must be more than 0 and at most 1";
    }
    // The percentage count writes its text until it ends; "LOST" must come after it.
    if (nextScreenV2_.skipButtonsDelay < nextScreenV2_.animationSpeed) {
        return "NextUIScreenV2.skipButtonsDelay must be at least animationSpeed";
    }
    // Equal ends are fine here, unlike in a money range: [0.2, 0.2] is a fixed step of 0.2. [0,
    // 0.5] is refused because x must be above 0, so that no step can be zero.
    glm::vec2 step = boxGifting_.presentMinMax;
    if (!(step.x > 0.0f && step.x <= step.y && step.y <= 1.0f)) {
        return "BoxGiftingSystem.presentMinMax must be [x, y] with 0 < x <= y <= 1";
    }
    if (std::string problem = CheckMoneyRange(giftMoneyRange_, "PlayerRewardingSystemV2");
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = CheckMoneyRange(presentMoneyRange_, "BoxGiftingSystem");
        !problem.empty()) {
        return problem;
    }
    if (!RateusSystem::IsValidApplicationId(rateus_.googlePlayID)) {
        return "RateusSystem.googlePlayID \"" + rateus_.googlePlayID +
               "\" is not an application id (dot-separated names of letters, digits and _, each "
               "starting with a letter, at least two: \"com.example.game\")";
    }
    if (rateus_.hideSeconds < 0 || rateus_.dislikeSeconds < 0 || rateus_.afterLevel < 0) {
        return "RateusSystem.hideSeconds, dislikeSeconds and afterLevel must not be negative";
    }
    return {};
}

// --- the screens -------------------------------------------------------------------------------

void RewardScenePart::MakePreviewTemplates(const GameAssets& assets) {
    // The 3D previews are drawn into their rectangles: the balls a row across, the plane whole.
    const engine::Mesh* sphere = assets.mesh(GameAssets::kSphereMesh);
    // Made with CreateTemplate, not Create, since these are patterns to copy and belong to no
    // screen. The balls beneath it are ordinary objects parented to the template.
    GameObject* balls = GameObject::CreateTemplate("BallPreview");
    Rect(balls, kCentre, {0.0f, 0.0f}, {480, 160});
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = GameObject::Create("ball" + std::to_string(i), balls->transform());
        // Gives centres at -1.15, 0 and 1.15, a row centred on the template.
        ball->transform()->SetLocalPosition({static_cast<float>(i - 1) * 1.15f, 0.0f, 0.0f});
        ball->AddComponent<engine::MeshRenderer>()->mesh = sphere;
    }
    GameObject* plane = GameObject::CreateTemplate("PlanePreview");
    Rect(plane, kCentre, {0.0f, 0.0f}, {420, 300});
    plane->AddComponent<engine::MeshRenderer>()->mesh = assets.mesh(GameAssets::kPlaneMesh);
    GameObject* background = GameObject::CreateTemplate("BackgroundPreview");
    Rect(background, kCentre, {0.0f, 0.0f}, {270, 480});
    background->AddComponent<engine::Image>()->raycastTarget = false;
    // Filling this list is also what tells Build that the templates exist. The order is balls,
    // plane, background, and the same list goes to both the opened gift group and
    // BoxGiftingSystem, so a change of order reaches both.
    previewTemplates_ = {balls, plane, background};
}

// Keeps plain pointers to sprites that belong to the assets, so the assets must outlive this part
// and the screens built from it. It has to run before any builder, as they all take their pictures
// from art_.
void RewardScenePart::FindArt(const GameAssets& assets) {
    const char* ratings[] = {GameAssets::kRatingPerfectSprite, GameAssets::kRatingGreatSprite,
                             GameAssets::kRatingGoodSprite};
    // The loop runs over the slots in art_.ratings, so the list of names above needs at least as
    // many entries; a slot added without a name would read past its end. The order, best rating
    // first, carries over to successSprites on both level-complete screens.
    for (size_t i = 0; i < art_.ratings.size(); ++i) {
        art_.ratings[i] = assets.sprite(ratings[i]);
    }
    art_.coin = assets.sprite(GameAssets::kCoinSprite);
    art_.coinStack = assets.sprite(GameAssets::kCoinStackSprite);
    art_.gift = assets.sprite(GameAssets::kGiftSprite);
    art_.rays = assets.sprite(GameAssets::kRaysSprite);
    art_.shine = assets.sprite(GameAssets::kShineSprite);
    art_.star = assets.sprite(GameAssets::kStarSprite);
    art_.close = assets.sprite(GameAssets::kCloseSprite);
    art_.panel = assets.sprite(GameAssets::kPanelSprite);
    art_.bonusButton = assets.sprite(GameAssets::kVideoButtonSprite);
    art_.freeBonusButton = assets.sprite(GameAssets::kFreeBonusButtonSprite);
    art_.mainButton = assets.sprite(GameAssets::kMainButtonSprite);
    art_.lightButton = assets.sprite(GameAssets::kLightButtonSprite);
}

// Dresses a button as the bonus offer, for both level-complete screens. The callers make the
// button with an empty caption because its two lines, the multiplier and the reward, are added
// here as children. The component starts as a copy of bonusButton_, so it brings the free-play
// positions read from the scene.
NextUIADBonusButton* RewardScenePart::BonusButtonLook(GameObject* button) {
    auto* look = button->AddComponent<NextUIADBonusButton>(bonusButton_);
    // An empty text is passed for {0}, so the English label begins as "Get x", with no multiplier
    // in it.
    look->multText =
        Label("multText", button->transform(),
              game::PlayerText("reward.multiply", "Get x{0}", {""}), {0.0f, 40.0f}, {520, 80}, 60);
    look->multText->color = scene_ui::kInkOnColour;
    // The coin and the amount hang under one rectangle, so moving rewardHolder moves them together
    // and keeps their spacing.
    GameObject* holder = Group("rewardHolder", button->transform(), {0.0f, -45.0f}, {300, 80});
    look->rewardHolder = holder->GetComponent<engine::RectTransform>();
    Picture("rewardCoin", holder->transform(), art_.coin, {-85.0f, 0.0f}, {62, 62});
    look->rewardText = Label("rewardText", holder->transform(), "0", {25.0f, 0.0f}, {200, 80}, 52);
    look->rewardText->spoken = game::PlayerText("reward.coinsSpoken", "{0} coins");
    look->rewardText->color = scene_ui::kInkOnColour;
    look->freeplaySprite = art_.freeBonusButton;
    return look;
}

// The system is returned for Build to file under a state. The screen is not handed over here: it
// stays under the canvas, carrying its own links.
PlayerRewardingSystem* RewardScenePart::BuildNext(SceneBuildContext& context) {
    auto* screen = RewardScreen("NextUIScreen", context.canvas, nextScreen_, EGamestate::Next);
    Transform* r = screen->screen->transform();
    Label("title", r, game::PlayerText("reward.title", "Level complete!"), {0.0f, 700.0f},
          {900, 140}, 88);
    // Starts with the best rating as a placeholder picture; the three that may replace it are
    // listed just below.
    screen->successImage = Picture("successImage", r, art_.ratings[0], {0.0f, 420.0f}, {640, 240});
    screen->successSprites = {art_.ratings[0], art_.ratings[1], art_.ratings[2]};
    screen->moneyText = CoinCount("moneyText", r, art_.coin, {0.0f, 120.0f}, 96);
    screen->getX10Button = MakeButton("getX10Button", r, "", kCentre, {0.0f, -250.0f}, {560, 200},
                                      OnPanel(art_.bonusButton, kCaptionSize, false));
    BonusButtonLook(screen->getX10Button->gameObject());
    // The same sprite as BonusButtonLook gives its component, so the screen and the button's look
    // agree on the free version.
    screen->x10FreeSprite = art_.freeBonusButton;
    screen->skipButton =
        MakeButton("skipButton", r, game::PlayerText("reward.noThanks", "No, thanks"), kCentre,
                   {0.0f, -520.0f}, {360, 120}, OnPanel(art_.lightButton, kCaptionSize));
    return System(context.systems, "PlayerRewardingSystem", rewarding_);
}

// Splits the screen into three groups with a component each: the filling gift, the opened gift and
// the buttons. Each group is built and linked by itself, and the screen is given all three at the
// end.
PlayerRewardingSystemV2* RewardScenePart::BuildNextV2(SceneBuildContext& context) {
    auto* screen =
        RewardScreen("NextUIScreenV2", context.canvas, nextScreenV2_, EGamestate::Next_v2);
    Transform* r = screen->screen->transform();
    screen->successImage = Picture("successImage", r, art_.ratings[0], {0.0f, 690.0f}, {640, 240});
    screen->successSprites = {art_.ratings[0], art_.ratings[1], art_.ratings[2]};
    screen->coinsText = CoinCount("coinsText", r, art_.coin, {0.0f, 490.0f}, 96);

    GameObject* giftObject = Group("giftGroup", r, {0.0f, 60.0f}, {900, 900});
    auto* gift = giftObject->AddComponent<NextV2GiftUI>(giftUI_);
    PresentParts parts = MakePresent(giftObject->transform(), art_, {0.0f, 0.0f}, "giftImage");
    gift->projectors = parts.projectors;
    gift->giftShine = parts.shine;
    gift->giftImage = parts.image;
    gift->percentText =
        Label("percentText", giftObject->transform(), "0%", {0.0f, -275.0f}, {400, 100}, 72);
    gift->percentText->spoken = game::PlayerText("reward.giftSpoken", "The gift is {0} full");

    // Has the same centre and size as the gift group, so what was in the gift appears where the
    // gift stood.
    GameObject* openedObject = Group("openedGiftGroup", r, {0.0f, 60.0f}, {900, 900});
    auto* opened = openedObject->AddComponent<NextV2OpenedGiftUI>();
    Transform* o = openedObject->transform();
    opened->giftMoneyObject =
        Picture("giftMoneyObject", o, art_.coinStack, {0.0f, 70.0f}, {360, 270})->gameObject();
    // The prizes begin hidden, since a gift holds either coins or a skin and both kinds share this
    // space. The money text and the previews are hidden through their holders instead.
    opened->giftMoneyObject->SetActive(false);
    GameObject* moneyHolder = Group("giftMoneyHolder", o, {0.0f, -160.0f}, {500, 120}, false);
    opened->giftMoneyText =
        Label("giftMoneyText", moneyHolder->transform(), "+0", {0.0f, 0.0f}, {500, 120}, 80);
    opened->giftMoneyText->color = kGold;
    opened->giftMoneyText->spoken = game::PlayerText("reward.coinsSpoken", "{0} coins");
    opened->giftUnlockedText =
        Label("giftUnlockedText", o, game::PlayerText("reward.skinUnlocked", "New skin unlocked!"),
              {0.0f, 260.0f}, {800, 110}, 64);
    opened->giftUnlockedText->gameObject()->SetActive(false);
    // The copied preview goes under this holder. The templates themselves are passed separately in
    // previewObjects and are shared with other users, so they must not be moved or changed in
    // place.
    opened->previewHolder = Group("previewHolder", o, {0.0f, 0.0f}, {600, 500}, false)->transform();
    opened->previewObjects = previewTemplates_;

    GameObject* buttonsObject = Group("buttonsGroup", r, {0.0f, -580.0f}, {1080, 560});
    auto* buttons = buttonsObject->AddComponent<NextV2ButtonsUI>();
    Transform* b = buttonsObject->transform();
    // nextHolder and giftHolder cover the same area and put their buttons at the same two heights,
    // so one of them should show at a time. With the group at -580, the large button stands at
    // -450 from the screen's centre and the small one at -700.
    GameObject* nextHolder = Stretched("nextHolder", b);
    buttons->nextHolder = nextHolder;
    buttons->getBonusCoinsButton =
        MakeButton("getBonusCoinsButton", nextHolder->transform(), "", kCentre, {0.0f, 130.0f},
                   {560, 200}, OnPanel(art_.bonusButton, kCaptionSize, false));
    // This screen keeps the look component for its buttons group, whereas BuildNext leaves it on
    // the button.
    buttons->bonusButtonComponent = BonusButtonLook(buttons->getBonusCoinsButton->gameObject());
    buttons->nextLevelButton =
        MakeButton("nextLevelButton", nextHolder->transform(),
                   game::PlayerText("reward.nextLevel", "Next level"), kCentre, {0.0f, -120.0f},
                   {360, 120}, OnPanel(art_.lightButton, kCaptionSize));
    buttons->nextLevelPosition = nextLevelPosition_;
    GameObject* giftHolder = Stretched("giftHolder", b);
    buttons->giftHolder = giftHolder;
    buttons->getGiftButton =
        MakeButton("getGiftButton", giftHolder->transform(),
                   game::PlayerText("reward.openGift", "Open the gift"), kCentre, {0.0f, 130.0f},
                   {560, 200}, OnPanel(art_.bonusButton, kCaptionSize, false));
    buttons->lostGiftButton =
        MakeButton("lostGiftButton", giftHolder->transform(),
                   game::PlayerText("reward.noThanks", "No, thanks"), kCentre, {0.0f, -120.0f},
                   {360, 120}, OnPanel(art_.lightButton, kCaptionSize));

    // The links are made last, when each group has its children; the screen reaches labels and
    // buttons inside the groups through these components.
    screen->openedGiftGroup = opened;
    screen->buttonsGroup = buttons;
    screen->giftGroup = gift;
    return System(context.systems, "PlayerRewardingSystemV2", rewardingV2_);
}

// Unlike BuildNextV2, this puts the present, the prizes and the buttons straight on the screen,
// without group components, so the links are fields of the screen itself.
BoxGiftingSystem* RewardScenePart::BuildPresentBox(SceneBuildContext& context) {
    auto* screen =
        RewardScreen("PresentBoxUIScreen", context.canvas, presentScreen_, EGamestate::PresentBox);
    Transform* r = screen->screen->transform();
    screen->levelCompletedText = Label("levelCompletedText", r, "", {0.0f, 700.0f}, {900, 240}, 88);
    PresentParts parts = MakePresent(r, art_, {0.0f, 150.0f}, "presentImage");
    screen->projectors = parts.projectors;
    screen->presentShineObject = parts.shine;
    screen->presentImage = parts.image;
    screen->percentText = Label("percentText", r, "0%", {0.0f, -180.0f}, {400, 100}, 72);
    screen->percentText->spoken = game::PlayerText("reward.giftSpoken", "The gift is {0} full");
    screen->giftRewardText = Label("giftRewardText", r, "", {0.0f, -330.0f}, {900, 180}, 56);
    screen->giftRewardText->gameObject()->SetActive(false);
    // The open and skip buttons share a holder so that they can be hidden together. The next
    // button is centred at the same point, (0, -620), and starts hidden, as it would overlap them.
    GameObject* holder = Group("giftButtonsHolder", r, {0.0f, -620.0f}, {1080, 400});
    screen->giftButtonsHolder = holder;
    screen->getGiftButton = MakeButton(
        "getGiftButton", holder->transform(), game::PlayerText("present.open", "Open it"), kCentre,
        {0.0f, 100.0f}, {560, 200}, OnPanel(art_.bonusButton, kCaptionSize, false));
    screen->skipGiftButton =
        MakeButton("skipGiftButton", holder->transform(), game::PlayerText("present.skip", "Skip"),
                   kCentre, {0.0f, -120.0f}, {360, 120}, OnPanel(art_.lightButton, kCaptionSize));
    screen->nextButton =
        MakeButton("nextButton", r, game::PlayerText("present.next", "Next"), kCentre,
                   {0.0f, -620.0f}, {560, 200}, OnPanel(art_.mainButton, kCaptionSize, false));
    screen->nextButton->gameObject()->SetActive(false);
    screen->giftUnlockedText =
        Label("giftUnlockedText", r, game::PlayerText("reward.skinUnlocked", "New skin unlocked!"),
              {0.0f, 400.0f}, {800, 110}, 64);
    screen->giftUnlockedText->gameObject()->SetActive(false);
    screen->giftMoneyObject =
        Picture("giftMoneyObject", r, art_.coinStack, {0.0f, 210.0f}, {360, 270})->gameObject();
    screen->giftMoneyObject->SetActive(false);
    GameObject* moneyHolder = Group("giftMoneyHolder", r, {0.0f, -40.0f}, {500, 120}, false);
    screen->giftMoneyText =
        Label("giftMoneyText", moneyHolder->transform(), "+0", {0.0f, 0.0f}, {500, 120}, 80);
    screen->giftMoneyText->color = kGold;
    screen->giftMoneyText->spoken = game::PlayerText("reward.coinsSpoken", "{0} coins");
    auto* system = System(context.systems, "BoxGiftingSystem", boxGifting_);
    // Set on the new system and not on boxGifting_, so the prototype keeps plain values and each
    // build links its own copy.
    system->previewObjects = previewTemplates_;
    return system;
}

// The screen starts from a default RateUIScreen because the scene has no values for it; the
// timings and the application id belong to rateus_, which is copied into the system.
RateusSystem* RewardScenePart::BuildRate(SceneBuildContext& context) {
    auto* screen = RewardScreen("RateUIScreen", context.canvas, RateUIScreen{}, EGamestate::Rate);
    Transform* r = screen->screen->transform();
    Picture("panel", r, art_.panel, {0.0f, 60.0f}, {920, 1180});
    Label("title", r, game::PlayerText("rate.title", "Enjoying the game?"), {0.0f, 480.0f},
          {860, 140}, 76);
    Label("subtitle", r, game::PlayerText("rate.subtitle", "Tell us with five stars!"),
          {0.0f, 370.0f}, {860, 90}, 48)
        ->color = {0.8f, 0.84f, 0.95f, 1.0f};
    GameObject* stars = Group("stars", r, {0.0f, 200.0f}, {800, 150});
    for (int i = 0; i < 5; ++i) {
        // Centres fall at -310, -155, 0, 155 and 310. With stars 140 wide that leaves gaps of 15,
        // and the row is 760 across, inside the group's 800. They are plain pictures, not buttons:
        // the answer comes from the buttons below.
        Picture("star" + std::to_string(i), stars->transform(), art_.star,
                {static_cast<float>(i - 2) * 155.0f, 0.0f}, {140, 140});
    }
    screen->likeButton =
        MakeButton("likeButton", r, game::PlayerText("rate.like", "Rate 5 stars"), kCentre,
                   {0.0f, -60.0f}, {600, 190}, OnPanel(art_.mainButton, kCaptionSize, false));
    screen->dislikeButton =
        MakeButton("dislikeButton", r, game::PlayerText("rate.dislike", "Not really"), kCentre,
                   {0.0f, -300.0f}, {400, 120}, OnPanel(art_.lightButton, kCaptionSize));
    // Sits on the panel's top right corner. The panel reaches 460 to the right and up to 60 + 590
    // = 650; the button's right edge is at 460 too, and its top at 660. Moving or resizing the
    // panel means working this out again.
    screen->exitButton = MakeButton("exitButton", r, "", kCentre, {400.0f, 600.0f}, {120, 120},
                                    OnPanel(art_.close, kCaptionSize));
    // The cross is drawn without a caption, so the button's name is given separately.
    screen->exitButton->label = game::PlayerText("rate.close", "Close");
    return System(context.systems, "RateusSystem", rateus_);
}

// May run again for a new scene load, so it makes fresh screens and systems each time but keeps
// the templates and sprites from the first run. Making those again would leave a second set of
// templates behind.
void RewardScenePart::Build(SceneBuildContext& context) {
    if (previewTemplates_.empty()) {
        MakePreviewTemplates(context.assets);
        FindArt(context.assets);
    }
    // Appends to the state's list, so systems that other parts have put there stay. The key must
    // be the state the builder gave its screen, or the screen and its system would belong to
    // different states.
    context.stateSystems[EGamestate::Next].push_back(BuildNext(context));
    context.stateSystems[EGamestate::Next_v2].push_back(BuildNextV2(context));
    context.stateSystems[EGamestate::PresentBox].push_back(BuildPresentBox(context));
    context.stateSystems[EGamestate::Rate].push_back(BuildRate(context));
}
