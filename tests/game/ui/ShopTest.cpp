/*
 * Plays the shop in the running scene: a saved record is stored, the game starts, the HUD's shop
 * button is clicked, and clicks or queued pointer events do the rest. Each kind of skin has its
 * own strip of cards, with the bonus card at index 0 and the skins after it. Results are checked
 * on both sides, in the player's record and in the buttons, previews and painted board. Strips
 * move by animation as the World ticks, so tests wait before checking where a strip rests.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIManager.hpp"
#include "game/components/BallComponent.hpp"
#include "game/scene/ShopScenePart.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/ShopCardHolder.hpp"
#include "game/ui/ShopUIScreen.hpp"
#include "tests/game/SceneFixture.hpp"

// The shipped catalogue: Ball classic, candy, metal, glow; Plane wood, marble, felt; Background
// dawn, night, meadow. The shop starts at 100 coins and adds 50 per skin; a card is 320 wide
// with 40 between cards.
namespace {

// How far a strip moves per card, 320 + 40. At index 2 it rests at x = -720.
constexpr float kCardStep = 360.0f;

class ShopTest : public gametest::SceneFixture {
protected:
    // A player on a level that shows the HUD's shop button, with these coins (and, when given,
    // these owned and selected skins), in the shop.
    void EnterShop(int money, std::vector<std::string> owned = {},
                   std::vector<std::string> selected = {}) {
        Zolvan::PlayerData saved;
        saved.level = 3;
        saved.currency.money = money;
        // Without owned ids both lists stay unset and the game gives the player the base skins. A
        // selection passed without owned ids is ignored.
        if (!owned.empty()) {
            saved.openSkinIds = owned;
            saved.selectedSkins = selected;
        }
        // The record must be stored before Start(), since the game reads it while starting.
        Save(saved);
        Start();
        ASSERT_TRUE(Button("shopButton")->Click());
        ASSERT_EQ(State(), "Shop");
    }

    ShopUIScreen* Shop() { return Zolvan::UIManager::GetUIScreen<ShopUIScreen>(); }
    ShopCardHolder* Strip(VisualType type) { return Shop()->CardHolder(type); }
    ShopCardHolder* Current() { return Strip(Shop()->CurrentType()); }
    // The id has to belong to the given kind: each strip holds its own cards, and at() throws for
    // an id it lacks.
    const CardData& Card(VisualType type, const std::string& id) {
        return Strip(type)->Cards().at(id);
    }
    // The mark is found by position, as the first child of the card, so a child added before it
    // would be read in its place.
    bool Marked(VisualType type, const std::string& id) {
        return Card(type, id).card->GetChild(0)->gameObject()->activeSelf();
    }
    // Gives the pointer itself; the tests compare it with the pointer the assets hand out for a
    // sprite name.
    const engine::Sprite* SpriteOf(engine::Button* button) {
        return button->gameObject()->GetComponent<engine::Image>()->sprite;
    }
    const VisualsConfig* Skin(const std::string& id) { return assets->skins()->Find(id); }

    // A horizontal drag across the middle of the screen, down and up in separate frames.
    void Drag(float fromX, float toX) {
        world.input().Queue({engine::PointerEvent::Type::Down, {fromX, 1000.0f}});
        world.Tick(kStep);
        // Travel is toX - fromX. From 700 to 400 it is -300, a left swipe that brings the next
        // card; from 400 to 700 it is +300 and brings the previous one.
        world.input().Queue({engine::PointerEvent::Type::Up, {toX, 1000.0f}});
        world.Tick(kStep);
    }
    // A failed ASSERT leaves just this helper, so the test goes on after it with the failure
    // recorded.
    void Click(const std::string& name) { ASSERT_TRUE(Button(name)->Click()) << name; }

    // Every card of the current strip at rest: the one in the middle enlarged, the rest not.
    void ExpectAtRest(int index) {
        // Works on the current category, so choose that first, and give the animation time to end:
        // until then scales and position lie between two cards. Index 0 is the bonus card, so the
        // first skin rests at index 1.
        ShopCardHolder* strip = Current();
        ASSERT_EQ(strip->Index(), index);
        const auto& cards = strip->CardTransforms();
        for (size_t i = 0; i < cards.size(); ++i) {
            float scale = static_cast<int>(i) == index ? strip->selectedScale : 1.0f;
            EXPECT_FLOAT_EQ(cards[i]->localScale().x, scale) << "card " << i;
        }
        auto* rect = strip->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -kCardStep * static_cast<float>(index));
    }

    // The board shows `id`: every ball, the plane or the background, by the skin's kind.
    void ExpectBoardPainted(const std::string& id) {
        const VisualsConfig* skin = Skin(id);
        switch (skin->SkinType()) {
            case VisualType::Ball:
                for (FlaskComponent* flask : game().flasks) {
                    for (BallComponent* ball : flask->Stack()) {
                        auto* renderer = ball->gameObject()->GetComponent<engine::MeshRenderer>();
                        // A ball's index picks its variant in the skin, whichever of the two
                        // painting ways the skin uses.
                        auto i = static_cast<size_t>(ball->Index());
                        // A skin either brings one material per ball index, or shares its main
                        // material among all balls and tints each renderer through its property
                        // block. In the second case the material alone would not tell the balls
                        // apart, so the colour is checked too.
                        if (skin->UseMaterials()) {
                            EXPECT_EQ(renderer->sharedMaterial,
                                      skin->MaterialVariants()[i].material);
                        } else {
                            EXPECT_EQ(renderer->sharedMaterial, skin->MainMaterial());
                            EXPECT_EQ(renderer->propertyBlock().GetColor("_Color"),
                                      skin->ColorVariants()[i].ballColor);
                        }
                    }
                }
                break;
            case VisualType::Plane:
                EXPECT_EQ(game()
                              .plane->GetComponentInChildren<engine::MeshRenderer>(true)
                              ->sharedMaterial,
                          skin->MainMaterial());
                break;
            case VisualType::Background:
                EXPECT_EQ(
                    game().background->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite,
                    skin->Sprite());
                break;
        }
    }
};

TEST_F(ShopTest, SkinsArePricedByTheirPlaceInTheirKind) {
    EnterShop(0);
    struct Case {
        VisualType type;
        const char* id;
        int price;
    };
    // The price is 50 times the skin's place in its kind, counted from 1. Metal is the third ball,
    // so 150; the count starts again for each kind, so marble, the second plane, costs 100.
    const Case cases[] = {
        {VisualType::Ball, "classic", 50},      {VisualType::Ball, "candy", 100},
        {VisualType::Ball, "metal", 150},       {VisualType::Ball, "glow", 200},
        {VisualType::Plane, "marble", 100},     {VisualType::Plane, "felt", 150},
        {VisualType::Background, "night", 100}, {VisualType::Background, "meadow", 150},
    };
    for (const Case& c : cases) {
        const CardData& card = Card(c.type, c.id);
        EXPECT_EQ(card.price, c.price) << c.id;
        // The label is checked apart from the price field, since the player sees the one and the
        // purchase uses the other.
        EXPECT_EQ(card.buyButton->gameObject()->GetComponentInChildren<engine::Text>(true)->text,
                  std::to_string(c.price))
            << c.id;
    }
    // Each strip: the bonus card, then the skins of its kind.
    EXPECT_EQ(Strip(VisualType::Ball)->CardsCount(), 5);
    // Three skins and the bonus card; the balls have four skins, hence 5 above.
    EXPECT_EQ(Strip(VisualType::Plane)->CardsCount(), 4);
    EXPECT_EQ(Strip(VisualType::Background)->CardsCount(), 4);
}

// A starting balance and whether each of two skins can then be bought.
struct MoneyCase {
    int money;
    bool candy;  // priced 100
    bool metal;  // priced 150
};

class ShopMoneyTest : public ShopTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(ShopMoneyTest, ABuyButtonIsEnabledFromExactlyItsPrice) {
    const MoneyCase& c = GetParam();
    EnterShop(c.money);
    EXPECT_EQ(Card(VisualType::Ball, "candy").buyButton->interactable, c.candy);
    EXPECT_EQ(Card(VisualType::Ball, "metal").buyButton->interactable, c.metal);
    // The owned base skin offers its select button, shown as selected.
    const CardData& classic = Card(VisualType::Ball, "classic");
    // An owned card swaps its buy button for the select button. The select button of the selected
    // skin is visible but cannot be pressed again.
    EXPECT_FALSE(classic.buyButton->gameObject()->activeSelf());
    EXPECT_TRUE(classic.selectButton->gameObject()->activeSelf());
    EXPECT_FALSE(classic.selectButton->interactable);
    EXPECT_EQ(SpriteOf(classic.selectButton), assets->sprite(ShopScenePart::kSelectedSprite));
    EXPECT_TRUE(Marked(VisualType::Ball, "classic"));
    EXPECT_FALSE(Marked(VisualType::Ball, "candy"));
}

// Each price is tried one coin short and at the exact amount: 99 and 100 for candy, 149 and 150
// for metal. The balance becomes the test's name, so two cases may not share one.
INSTANTIATE_TEST_SUITE_P(Coins, ShopMoneyTest,
                         ::testing::Values(MoneyCase{99, false, false}, MoneyCase{100, true, false},
                                           MoneyCase{149, true, false}, MoneyCase{150, true, true}),
                         [](const auto& param) { return std::to_string(param.param.money); });

// One purchase: the category to open, the skin to buy and the coins it must take.
struct BuyCase {
    VisualType type;
    const char* id;
    int price;
};

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, BuyingASkinPaysOwnsSelectsAndRepaintsTheBoard) {
    const BuyCase& c = GetParam();
    // Enough for the dearest case, with 10 coins left after paying 150, so a wrong deduction
    // cannot hide behind an empty purse.
    EnterShop(160);
    // The buy button sits in the strip of its own kind, and the strips of the other categories are
    // inactive, so the category is opened first.
    Click(std::string("category:") + ShopUIScreen::TypeName(c.type));
    Click(std::string("buy:") + c.id);

    EXPECT_EQ(player().currency.money, 160 - c.price);
    // A bought skin is appended to the owned list, so it is the last entry.
    EXPECT_EQ(player().openSkinIds->back(), c.id);
    EXPECT_EQ((*player().selectedSkins)[static_cast<size_t>(c.type)], c.id);
    const CardData& card = Card(c.type, c.id);
    EXPECT_FALSE(card.buyButton->gameObject()->activeSelf());
    EXPECT_TRUE(card.selectButton->gameObject()->activeSelf());
    // Goes through the whole strip, because the mark must also leave the skin that was selected
    // before.
    for (const auto& [id, other] : Strip(c.type)->Cards()) {
        EXPECT_EQ(Marked(c.type, id), id == c.id) << id;
    }
    std::string left = std::to_string(160 - c.price);
    EXPECT_EQ(Shop()->moneyText->text, left);
    // The HUD shows the same balance and must be updated as well, although the shop is the open
    // screen.
    EXPECT_EQ(Zolvan::UIManager::GetUIScreen<GameUIScreen>()->MoneyText()->text, left);
    ExpectBoardPainted(c.id);
    EXPECT_TRUE(
        log.sink().Contains(engine::LogLevel::Info, std::string("Selected skin is ") + c.id));
}

// The two balls take different branches of ExpectBoardPainted: metal has a material per ball,
// candy tints a shared one.
INSTANTIATE_TEST_SUITE_P(Skins, ShopBuyTest,
                         ::testing::Values(BuyCase{VisualType::Ball, "metal", 150},
                                           BuyCase{VisualType::Ball, "candy", 100},
                                           BuyCase{VisualType::Plane, "marble", 100},
                                           BuyCase{VisualType::Background, "meadow", 150}),
                         [](const auto& param) { return std::string(param.param.id); });

TEST_F(ShopTest, ThePurchaseReEvaluatesTheOtherBuyButtons) {
    EnterShop(250);
    ASSERT_TRUE(Card(VisualType::Ball, "glow").buyButton->interactable);
    Click("buy:candy");
    EXPECT_FALSE(Card(VisualType::Ball, "glow").buyButton->interactable);  // 150 left, 200 asked
    // 250 - 100 leaves 150, exactly the price of metal and felt. Felt lies in a strip that is not
    // shown, so a purchase has to go over all strips and not just the current one.
    EXPECT_TRUE(Card(VisualType::Ball, "metal").buyButton->interactable);
    EXPECT_TRUE(Card(VisualType::Plane, "felt").buyButton->interactable);
}

TEST_F(ShopTest, SelectingAnOwnedSkinCostsNothingAndMarksOnlyThatCard) {
    EnterShop(500, {"classic", "wood", "dawn", "candy", "glow"}, {"classic", "wood", "dawn"});
    Click("select:candy");
    EXPECT_EQ(player().currency.money, 500);
    EXPECT_EQ((*player().selectedSkins)[0], "candy");
    // Selecting must not append the id again: the five owned skins stay five.
    EXPECT_EQ(player().openSkinIds->size(), 5u);
    // Classic was selected until now and glow was not; both must end up selectable and unmarked.
    for (const char* id : {"classic", "glow"}) {
        EXPECT_FALSE(Marked(VisualType::Ball, id)) << id;
        EXPECT_TRUE(Card(VisualType::Ball, id).selectButton->interactable) << id;
        EXPECT_EQ(SpriteOf(Card(VisualType::Ball, id).selectButton),
                  assets->sprite(ShopScenePart::kSelectSprite));
    }
    EXPECT_TRUE(Marked(VisualType::Ball, "candy"));
    EXPECT_FALSE(Card(VisualType::Ball, "candy").selectButton->interactable);
    ExpectBoardPainted("candy");
    // The selection is written to the store with the record at the next level change.
    Click("backToGameButton");
    Click("restartButton");
    // Searches the stored text itself, so the ids must appear in slot order and without spaces.
    // With no stored record value_or gives an empty text and the check fails cleanly.
    EXPECT_NE(world.prefs().Get("saveKey").value_or("").find(
                  "\"selectedSkins\":[\"candy\",\"wood\",\"dawn\"]"),
              std::string::npos);
}

TEST_F(ShopTest, SwitchingCategoryShowsItsBonusCardAndItsSelectedSkin) {
    EnterShop(0, {"classic", "wood", "dawn", "felt"}, {"classic", "felt", "dawn"});
    // Two swipes leave the ball strip at index 2, so its return to the bonus card at the end of
    // the test is a real change.
    Drag(700.0f, 400.0f);
    Drag(700.0f, 400.0f);
    Wait(0.5);
    Click("category:Plane");
    Wait(0.1);
    EXPECT_EQ(Shop()->CurrentType(), VisualType::Plane);
    EXPECT_TRUE(Strip(VisualType::Plane)->gameObject()->activeSelf());
    EXPECT_FALSE(Strip(VisualType::Ball)->gameObject()->activeSelf());
    ExpectAtRest(0);
    // With the bonus card in the middle the coin preview takes the place of the skin previews, for
    // the new category and the old one alike.
    EXPECT_TRUE(Shop()->BonusMoneyPreview()->activeSelf());
    EXPECT_FALSE(Shop()->SkinPreview(VisualType::Plane)->activeSelf());
    EXPECT_FALSE(Shop()->SkinPreview(VisualType::Ball)->activeSelf());
    // The mark follows the saved selection, not the card in the middle: felt is marked while the
    // strip rests at its bonus card.
    EXPECT_TRUE(Marked(VisualType::Plane, "felt"));
    EXPECT_FALSE(Marked(VisualType::Plane, "wood"));
    EXPECT_EQ(SpriteOf(Button("category:Plane")),
              assets->sprite(ShopScenePart::kCurrentCategorySprite));
    EXPECT_EQ(SpriteOf(Button("category:Ball")), assets->sprite(ShopScenePart::kCategorySprite));

    // Back to the balls: the strip left at its third card is at its bonus card again.
    Click("category:Ball");
    Wait(0.1);
    ExpectAtRest(0);
}

TEST_F(ShopTest, ReEnteringKeepsTheCategoryAndResetsTheStripAndSwitchesCameras) {
    EnterShop(0);
    engine::GameObject* gameCamera = game().camera->gameObject();
    // Takes the last camera found; the name check after it stops the test if that order ever
    // changes.
    engine::GameObject* shopCamera =
        world.FindObjectsOfType<engine::Camera>(true).back()->gameObject();
    ASSERT_EQ(shopCamera->name(), "ShopCamera");
    EXPECT_FALSE(gameCamera->activeSelf());
    EXPECT_TRUE(shopCamera->activeSelf());

    Click("category:Background");
    Drag(700.0f, 400.0f);
    Wait(0.5);
    // Makes sure the strip has really left its first card, otherwise the reset checked later would
    // prove nothing.
    ASSERT_EQ(Current()->Index(), 1);
    Click("backToGameButton");
    EXPECT_EQ(State(), "Game");
    EXPECT_TRUE(gameCamera->activeSelf());
    EXPECT_FALSE(shopCamera->activeSelf());

    Click("shopButton");
    Frames(1);
    EXPECT_EQ(Shop()->CurrentType(), VisualType::Background);
    ExpectAtRest(0);
    EXPECT_TRUE(Shop()->BonusMoneyPreview()->activeSelf());
    EXPECT_FALSE(gameCamera->activeSelf());
    EXPECT_TRUE(shopCamera->activeSelf());
}

// Where a drag starts and ends, and the card index expected afterwards.
struct SwipeCase {
    const char* name;
    float from, to;
    int index;
};

class ShopSwipeTest : public ShopTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ShopSwipeTest, OnlyATravelOfTheMinimumSwipeMovesTheStrip) {
    const SwipeCase& c = GetParam();
    EnterShop(0);
    Drag(c.from, c.to);
    Wait(0.5);
    ExpectAtRest(c.index);
}

// The minimum is inclusive: 700 to 500 is 200 and moves the strip, 700 to 501 is 199 and does not.
// The last case is long enough, but to the right of index 0 there is no card to bring.
INSTANTIATE_TEST_SUITE_P(
    Travel, ShopSwipeTest,
    ::testing::Values(SwipeCase{"LeftBy200BringsTheNextCard", 700.0f, 500.0f, 1},
                      SwipeCase{"LeftBy199IsNoSwipe", 700.0f, 501.0f, 0},
                      SwipeCase{"RightBy200OfTheBonusCardFindsNothing", 400.0f, 600.0f, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShopTest, ATapNeverMovesTheStrip) {
    EnterShop(0);
    // Down and up in one frame each time; the second tap is far from the first.
    TapScreen({700.0f, 1000.0f});
    // This tap lies 600 to the left of the first, so measuring from the earlier press would turn
    // it into a swipe.
    TapScreen({100.0f, 1000.0f});
    Wait(0.5);
    ExpectAtRest(0);
}

TEST_F(ShopTest, ASwipeThatStartsOnTheMiddleCardsBuyButtonSwipesAndBuysNothing) {
    EnterShop(500);
    // The first swipe goes from the bonus card to classic, the second to candy.
    Drag(700.0f, 400.0f);
    Drag(700.0f, 400.0f);
    Wait(0.5);
    ASSERT_EQ(Current()->Index(), 2);  // candy, unowned, in the middle
    engine::Button* buy = Card(VisualType::Ball, "candy").buyButton;
    ASSERT_TRUE(buy->interactable);
    std::optional<glm::vec2> on = engine::UIEventSystem::ScreenCentre(buy);
    ASSERT_TRUE(on);
    // Across the button from its right to its left, by the swipe distance: down and up on it.
    const glm::vec2 half(100.0f, 0.0f);
    // The press is 100 right of the centre and the release 100 left, a travel of exactly 200. Both
    // ends must hit the button; otherwise the missing purchase could be explained by a release
    // outside it.
    ASSERT_EQ(engine::UIEventSystem::ButtonAt(*on + half), buy);
    ASSERT_EQ(engine::UIEventSystem::ButtonAt(*on - half), buy);
    world.input().Queue({engine::PointerEvent::Type::Down, *on + half});
    world.Tick(kStep);
    // The move gets a frame of its own, so the swipe is seen as a press, a move and a release.
    world.input().Queue({engine::PointerEvent::Type::Move, *on});
    world.Tick(kStep);
    world.input().Queue({engine::PointerEvent::Type::Up, *on - half});
    world.Tick(kStep);
    Wait(0.5);
    // One gesture may have one effect: the strip goes on to metal at index 3, and neither the
    // coins nor the owned skins change.
    EXPECT_EQ(player().currency.money, 500);
    EXPECT_EQ(std::count(player().openSkinIds->begin(), player().openSkinIds->end(), "candy"), 0);
    ExpectAtRest(3);
    // A tap on the buy button of the card now in the middle still buys it.
    ASSERT_TRUE(Card(VisualType::Ball, "metal").buyButton->interactable);
    // The button's centre is asked for at this moment because the strip has brought a new card to
    // the middle. Metal costs 150, so 500 becomes 350.
    TapScreen(*engine::UIEventSystem::ScreenCentre(Card(VisualType::Ball, "metal").buyButton));
    EXPECT_EQ(player().currency.money, 350);
}

TEST_F(ShopTest, TheLargePreviewFollowsTheCardInTheMiddle) {
    EnterShop(0);
    Drag(700.0f, 400.0f);
    engine::GameObject* preview = Shop()->SkinPreview(VisualType::Ball);
    // No waiting here: the preview changes with the swipe and not when the animation ends.
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(Shop()->BonusMoneyPreview()->activeSelf());
    Drag(700.0f, 400.0f);
    Drag(700.0f, 400.0f);
    const VisualsConfig* metal = Skin("metal");
    // Three swipes lead to metal at index 3. Child k of the preview shows the variant of ball
    // index k.
    for (int k = 0; k < preview->transform()->childCount(); ++k) {
        EXPECT_EQ(preview->transform()
                      ->GetChild(k)
                      ->gameObject()
                      ->GetComponent<engine::MeshRenderer>()
                      ->sharedMaterial,
                  metal->MaterialVariants()[static_cast<size_t>(k)].material)
            << k;
    }
    // One card back, to candy. The same renderers now have to give up metal's separate materials
    // for the shared one with a tint per ball.
    Drag(400.0f, 700.0f);
    const VisualsConfig* candy = Skin("candy");
    for (int k = 0; k < preview->transform()->childCount(); ++k) {
        auto* renderer =
            preview->transform()->GetChild(k)->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial, candy->MainMaterial());
        EXPECT_EQ(renderer->propertyBlock().GetColor("_Color"),
                  candy->ColorVariants()[static_cast<size_t>(k)].ballColor);
    }
}

TEST_F(ShopTest, QuickSwipesMoveOneCardEachAndStopAtTheLastCard) {
    EnterShop(0);
    Drag(700.0f, 400.0f);
    auto* rect = Current()->gameObject()->GetComponent<engine::RectTransform>();
    float cutAt = rect->anchoredPosition.x;
    // The strip moves towards negative x. Still being right of -360 proves that the next swipe
    // interrupts an animation.
    ASSERT_GT(cutAt, -kCardStep);  // the first animation is still under way
    Drag(700.0f, 400.0f);
    // The second animation goes on from where the first was cut off.
    EXPECT_LT(rect->anchoredPosition.x, cutAt);
    // Still short of -720, so the second swipe did not jump to its target either.
    EXPECT_GT(rect->anchoredPosition.x, -2.0f * kCardStep);
    Wait(0.5);
    ExpectAtRest(2);

    // Two cards are left after index 2, so the last two of these four swipes have nowhere to go
    // and must change nothing.
    for (int i = 0; i < 4; ++i) {
        Drag(700.0f, 400.0f);
        Wait(0.5);
    }
    ExpectAtRest(4);  // the fourth skin, the last card
}

TEST_F(ShopTest, BonusCoinsFromAWatchedVideoReEvaluateEveryBuyButton) {
    EnterShop(60);
    // Gives the simulated network time to load a video; the next check confirms that it did.
    Wait(2.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    ASSERT_FALSE(Card(VisualType::Ball, "candy").buyButton->interactable);
    Click("bonusCard:Ball");
    // Long enough for the video to play to its end and grant the reward. 60 + 100 = 160 pays for
    // candy, metal and marble, but not for glow at 200.
    Wait(7.0);
    EXPECT_EQ(player().currency.money, 160);
    EXPECT_EQ(Shop()->moneyText->text, "160");
    EXPECT_TRUE(Card(VisualType::Ball, "candy").buyButton->interactable);
    EXPECT_TRUE(Card(VisualType::Ball, "metal").buyButton->interactable);
    EXPECT_FALSE(Card(VisualType::Ball, "glow").buyButton->interactable);
    EXPECT_TRUE(Card(VisualType::Plane, "marble").buyButton->interactable);
    // Flushed first, so the event has been handed on before the test looks for it.
    sdk::Analytics::Instance().Flush();
    EXPECT_EQ(std::get<std::string>(*LastEvent("video_ads_watch")->Param("placement")),
              "bonus_money_in_shop");

    // A second video must have been loaded by itself after the first. The HUD-style extra button
    // grants another 100, and 260 is enough for glow.
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    Click("extraButton");
    Wait(7.0);
    EXPECT_EQ(player().currency.money, 260);
    EXPECT_TRUE(Card(VisualType::Ball, "glow").buyButton->interactable);
    EXPECT_EQ(Button("extraButton")->gameObject()->GetComponentInChildren<engine::Text>(true)->text,
              "+100");
}

TEST_F(ShopTest, NoVideoReadyGrantsNothing) {
    // Set before the scene starts, so that no load made while starting can bring a video.
    ads->SetFill(false);
    EnterShop(60);
    Wait(1.0);
    Click("bonusCard:Ball");
    // As long as in the test with a video, so a late grant would be noticed too.
    Wait(7.0);
    EXPECT_EQ(player().currency.money, 60);
    EXPECT_EQ(Shop()->moneyText->text, "60");
}

}  // namespace

namespace {

// The bonus card's play badge stands left of its caption, never over the caption's first letters.
TEST_F(ShopTest, TheBonusCardsCaptionStandsClearOfItsPlayBadge) {
    EnterShop(60);
    Wait(1.0);
    engine::Button* watch = Button("bonusCard:Ball");
    ASSERT_NE(watch, nullptr);
    engine::Transform* badge = nullptr;
    engine::Transform* caption = nullptr;
    // The two children are told apart by their components, not by name or order. Text is asked for
    // first, so a child with both would count as the caption.
    for (engine::Transform* child : watch->transform()->children()) {
        if (child->gameObject()->GetComponent<engine::Text>()) {
            caption = child;
        } else if (child->gameObject()->GetComponent<engine::Image>()) {
            badge = child;
        }
    }
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->GetComponent<engine::Text>()->text, "Watch");
    engine::Canvas::Rect picture = engine::Canvas::ScreenRect(badge);
    engine::Canvas::Rect words = engine::Canvas::ScreenRect(caption);
    // The badge's right edge may touch the caption's left edge but not pass it.
    EXPECT_LE(picture.position.x + picture.size.x, words.position.x);
}

}  // namespace
