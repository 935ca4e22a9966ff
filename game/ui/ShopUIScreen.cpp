/*
 * Builds the skin shop from the catalogue and keeps strip, preview, category buttons and coins in
 * step. Init groups the skins by kind, creates a holder, a preview and the cards for each, then
 * shows the Ball category. From then on SwitchCategory and Swipe move within what was built, and
 * ChangePreview follows the card in the middle. In a strip, index 0 is the bonus card, so the skin
 * at place i of its group sits at index i + 1. The player's lists belong to the caller and are
 * reached through the pointers UpdateSkins stores.
 */
#include "game/ui/ShopUIScreen.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "framework/Bootstrap.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/systems/ShopInitingSystem.hpp"
#include "game/ui/ShopCardHolder.hpp"

const char* ShopUIScreen::TypeName(VisualType type) {
    switch (type) {
        case VisualType::Ball:
            return "Ball";
        case VisualType::Plane:
            return "Plane";
        case VisualType::Background:
            return "Background";
    }
    return "Unknown";
}

void ShopUIScreen::Subscribe() {
    if (backToGameButton) {
        backToGameButton->onClick.AddListener(
            [] { Zolvan::Bootstrap::ChangeGameState(EGamestate::Game); });
    }
}

void ShopUIScreen::Open() {
    UIScreen::Open();
    // skinGroups doubles as the sign that Init has run; before that there is no category to show.
    if (skinGroups) {
        SwitchCategory(currentType);
    }
}

void ShopUIScreen::Init(GameSkinsConfig* config, int bonusMoney, bool showExtraButton,
                        int startPrice, int increasePrice) {
    skinGroups.emplace();
    for (VisualsConfig* skin : config->Skins()) {
        // A linear search over a vector of pairs keeps the kinds in order of first appearance,
        // which a map would sort: Plane, Ball, Plane gives Plane with two skins, then Ball with
        // one.
        auto group = std::find_if(skinGroups->begin(), skinGroups->end(), [&](const auto& entry) {
            return entry.first == skin->SkinType();
        });
        if (group == skinGroups->end()) {
            group = skinGroups->insert(skinGroups->end(), {skin->SkinType(), {}});
        }
        group->second.push_back(skin);
    }
    for (const ShopSettings& settings : shopSettings) {
        shopSettingsDictionary[settings.type] = settings;
    }
    // Must be set before CreateCategories: HandleCard paints each card's model through
    // ChangeMaterial, which looks the skin up here.
    skinsConfig = config;
    CreateCategories(bonusMoney, startPrice, increasePrice);
    for (size_t i = 0; i < switchButtons.size(); ++i) {
        // A button's place in switchButtons is its VisualType value, here and in SwitchCategory,
        // so the two orders must agree.
        auto type = static_cast<VisualType>(i);
        switchButtons[i]->onClick.AddListener([this, type] { SwitchCategory(type); });
    }
    if (showExtraButton) {
        CreateExtraButton(bonusMoney);
    }
    // Comes last, as it hides every strip and preview but those of the chosen kind, and they must
    // exist by then.
    SwitchCategory(VisualType::Ball);
}

void ShopUIScreen::CreateCategories(int bonusMoney, int startPrice, int increasePrice) {
    engine::World& world = engine::World::Current();
    cardHolders.clear();
    skinPreviews.clear();
    // One bonus preview serves all the categories, whereas each kind gets its own skin preview
    // below.
    bonusMoneyPreviewGO = world.Instantiate(bonusMoneyPreview, screen->transform());
    for (const auto& [type, skins] : *skinGroups) {
        auto settings = shopSettingsDictionary.find(type);
        if (settings == shopSettingsDictionary.end()) {
            engine::Log::Error(std::string("The shop has no templates for ") + TypeName(type) +
                               " skins");
            // A kind without templates gets no holder and no preview, so CardHolder and
            // SkinPreview give null for it. The skip also means HandleCard's at(type) finds its
            // entry.
            continue;
        }
        skinPreviews[type] = world.Instantiate(settings->second.shopTemplate, screen->transform());
        engine::GameObject* strip = world.Instantiate(cardHolderTemplate, screen->transform());
        strip->SetName(std::string("cards:") + TypeName(type));
        cardHolders[type] = strip->GetComponent<ShopCardHolder>();
        for (size_t i = 0; i < skins.size(); ++i) {
            engine::GameObject* card = world.Instantiate(cardTemplate, strip->transform());
            // The bonus card has to reach the holder before the first skin does, to take position
            // 0. The first skin's object already hangs under the strip by now, and the holder
            // moves the bonus card in front of it.
            if (i == 0) {
                CreateBonusCard(strip->transform(), type, bonusMoney);
            }
            HandleCard(card, type, skins[i]->name(), startPrice, increasePrice,
                       static_cast<int>(i));
        }
    }
}

void ShopUIScreen::CreateBonusCard(engine::Transform* holder, VisualType type, int bonusMoney) {
    engine::GameObject* card = engine::World::Current().Instantiate(bonusMoneyCard, holder);
    holder->gameObject()->GetComponent<ShopCardHolder>()->AddCard(card->transform(), type);
    // Takes the first child that has a button in it and stops, so one button on the card is named
    // and wired.
    for (engine::Transform* child : card->transform()->children()) {
        if (auto* button = child->gameObject()->GetComponentInChildren<engine::Button>(true)) {
            button->gameObject()->SetName(std::string("bonusCard:") + TypeName(type));
            BonusMoneySubscribe(button);
            break;
        }
    }
    // The amount is expected on the card's second child; a card without it keeps the template's
    // text.
    if (card->transform()->childCount() > 1) {
        auto* amount = card->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>();
        if (amount) {
            amount->text = "+" + game::PlayerNumber(bonusMoney);
        }
    }
}

void ShopUIScreen::HandleCard(engine::GameObject* card, VisualType type, const std::string& id,
                              int startPrice, int increasePrice, int index) {
    card->SetName("card:" + id);
    engine::GameObject* model = engine::World::Current().Instantiate(
        shopSettingsDictionary.at(type).cardTemplate, card->transform());
    auto* holder = card->transform()->parent()->gameObject()->GetComponent<ShopCardHolder>();
    // `index` counts the skins of one kind from 0, so startPrice is the second skin's price: with
    // 100 and 50, the first three cost 50, 100 and 150.
    holder->AddCard(card->transform(), type, id, startPrice + increasePrice * (index - 1));
    // Reads back the entry AddCard has just stored, so at(id) finds it; the buttons inside may
    // still be null.
    const CardData& data = holder->Cards().at(id);
    if (data.buyButton) {
        data.buyButton->gameObject()->SetName("buy:" + id);
    }
    if (data.selectButton) {
        data.selectButton->gameObject()->SetName("select:" + id);
    }
    ChangeMaterial(model, id);
}

void ShopUIScreen::CreateExtraButton(int bonusMoney) {
    engine::GameObject* created =
        engine::World::Current().Instantiate(extraButton, extraButtonHolder);
    if (auto* button = created->GetComponentInChildren<engine::Button>(true)) {
        button->gameObject()->SetName("extraButton");
        BonusMoneySubscribe(button);
    }
    if (auto* text = created->GetComponentInChildren<engine::Text>(true)) {
        text->text = "+" + game::PlayerNumber(bonusMoney);
    }
}

void ShopUIScreen::BonusMoneySubscribe(engine::Button* button) {
    // The service and the system are looked up at each click, not when the button is wired, and a
    // click does nothing while either is absent. The listener captures nothing, so it holds no
    // pointer to this screen.
    button->onClick.AddListener([] {
        AdsSingleton* ads = AdsSingleton::Instance();
        auto* shop = Zolvan::Bootstrap::GetSystem<ShopInitingSystem>();
        if (!ads || !shop) {
            return;
        }
        ads->ShowRewarded(shop, &ShopInitingSystem::OnBonusMoney, "bonus_money_in_shop");
    });
}

// Shows one kind and returns its strip to the bonus card. currentType is set first because Select
// and the steps after it read it.
void ShopUIScreen::SwitchCategory(VisualType type) {
    currentType = type;
    for (const auto& [kind, holder] : cardHolders) {
        holder->gameObject()->SetActive(kind == currentType);
    }
    for (const auto& [kind, preview] : skinPreviews) {
        preview->SetActive(kind == currentType);
    }
    // Sprite 0 marks the current category and sprite 1 the others; with fewer than two, the
    // buttons keep the look they have.
    if (categoryButtonSprites.size() >= 2) {
        for (size_t i = 0; i < switchButtons.size(); ++i) {
            if (auto* image = switchButtons[i]->gameObject()->GetComponent<engine::Image>()) {
                image->sprite = static_cast<VisualType>(i) == currentType
                                    ? categoryButtonSprites[0]
                                    : categoryButtonSprites[1];
            }
        }
    }
    if (ShopCardHolder* holder = CardHolder(currentType)) {
        // Instant, so the strip does not slide into view from where it was left.
        holder->SwipeTO(0, holder->Index(), true);
    }
    auto slot = static_cast<size_t>(currentType);
    // The selected skins are listed by VisualType value, one slot per kind; a null or shorter list
    // leaves the marks alone.
    if (selectedSkins && slot < selectedSkins->size()) {
        Select(currentType, (*selectedSkins)[slot]);
    }
    // Has to follow the loop that switched this kind's preview on: index 0 hides it again and
    // shows the bonus preview.
    ChangePreview(0);
}

void ShopUIScreen::ChangePreview(int index) {
    engine::GameObject* preview = SkinPreview(currentType);
    if (preview) {
        preview->SetActive(index != 0);
    }
    if (bonusMoneyPreviewGO) {
        bonusMoneyPreviewGO->SetActive(index == 0);
    }
    const std::vector<VisualsConfig*>* group = Group(currentType);
    // Index 3 paints the group's element 2. Testing for at least 1 first keeps index - 1 from
    // going negative before the cast.
    if (index >= 1 && preview && group && static_cast<size_t>(index) <= group->size()) {
        ChangeMaterial(preview, (*group)[static_cast<size_t>(index - 1)]->name());
    }
}

void ShopUIScreen::ChangeMaterial(engine::GameObject* preview, const std::string& id) {
    SkinPainting::PaintPreview(preview, skinsConfig ? skinsConfig->Find(id) : nullptr);
}

void ShopUIScreen::UpdateMoney(int money) {
    if (moneyText) {
        moneyText->text = game::PlayerNumber(money);
    }
    // Before UpdateSkins has supplied the lists, only the coin count is written.
    if (!openedSkins) {
        return;
    }
    for (const auto& [type, holder] : cardHolders) {
        holder->UpdateButtons(money, *openedSkins);
    }
}

// Keeps the pointers, not copies: both lists must outlive their use here, and later changes to
// them are seen without another call. Nothing is redrawn; UpdateMoney and Select do that.
void ShopUIScreen::UpdateSkins(std::vector<std::string>* selected,
                               std::vector<std::string>* opened) {
    selectedSkins = selected;
    openedSkins = opened;
}

void ShopUIScreen::Select(VisualType, const std::string& id) {
    // Marks the strip on show, so the skin's kind must already be the current category.
    if (ShopCardHolder* holder = CardHolder(currentType)) {
        holder->Select(id);
    }
}

void ShopUIScreen::Swipe(int dirrection) {
    ShopCardHolder* holder = CardHolder(currentType);
    if (!holder) {
        return;
    }
    // The sign is reversed: from index 2, -1 leads to 3 and 1 leads to 1. At either end the target
    // falls outside the strip and nothing moves.
    int target = holder->Index() - dirrection;
    if (target >= 0 && target < holder->CardsCount()) {
        holder->SwipeTO(target, holder->Index(), false);
        // The preview changes at once, while the strip is still sliding.
        ChangePreview(target);
    }
}

ShopCardHolder* ShopUIScreen::CardHolder(VisualType type) const {
    auto it = cardHolders.find(type);
    return it == cardHolders.end() ? nullptr : it->second;
}

engine::GameObject* ShopUIScreen::SkinPreview(VisualType type) const {
    auto it = skinPreviews.find(type);
    return it == skinPreviews.end() ? nullptr : it->second;
}

const std::vector<VisualsConfig*>* ShopUIScreen::Group(VisualType type) const {
    if (!skinGroups) {
        return nullptr;
    }
    for (const auto& [kind, skins] : *skinGroups) {
        if (kind == type) {
            // Points into skinGroups, so it holds only until the groups are built anew.
            return &skins;
        }
    }
    return nullptr;
}
