/*
 * Runs one strip of shop cards: it wires their buttons, slides and scales them, and shows which
 * skins are owned, affordable or selected. Cards are kept twice: cardTransforms holds them all by
 * position for SwipeTO, while `cards` holds only skin cards by id for UpdateButtons and Select.
 * The bonus card has to be added first, so that position 0 is its own. Buttons change nothing here
 * directly; they dispatch signals, and the new state comes back through UpdateButtons and Select.
 */
#include "game/ui/ShopCardHolder.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/signals/Signals.hpp"
#include "game/content/PlayerText.hpp"
#include "game/signals/OnSkinBought.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"

namespace {
// Gives null both when the child is missing, which is logged, and when it has no Button, which is
// not; callers must check.
engine::Button* ButtonOfChild(engine::Transform* card, int child) {
    if (card->childCount() <= child) {
        engine::Log::Error("The shop card \"" + card->gameObject()->name() + "\" has no child " +
                           std::to_string(child));
        return nullptr;
    }
    return card->GetChild(child)->gameObject()->GetComponent<engine::Button>();
}
}  // namespace

// Looks up only what is still null, so each entry point can call it again at little cost.
void ShopCardHolder::FindOwnParts() {
    if (!rect) {
        rect = gameObject()->GetComponent<engine::RectTransform>();
    }
    if (!layoutGroup) {
        layoutGroup = gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    }
}

void ShopCardHolder::AddCard(engine::Transform* card, VisualType type, const std::string& id,
                             int price) {
    FindOwnParts();
    // The card template's child order matters: child 0 is the mark Select shows, child 1 the buy
    // button, child 2 the select button.
    CardData data{card, ButtonOfChild(card, 1), ButtonOfChild(card, 2), price};
    if (data.buyButton) {
        // Captures copies, since `id` is a reference that need not outlive this call.
        data.buyButton->onClick.AddListener(
            [type, id, price] { Zolvan::Signals::Get<OnSkinBought>().Dispatch(type, id, price); });
        if (auto* text = data.buyButton->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            text->text = game::PlayerNumber(price);
        }
        // A reader is told which skin the card offers: the price alone says nothing of it.
        data.buyButton->label =
            game::PlayerText("shop.buy", "Buy {0} for {1} coins",
                             {game::PlayerWord("skin", id), game::PlayerNumber(price)});
    }
    if (data.selectButton) {
        data.selectButton->onClick.AddListener(
            [type, id] { Zolvan::Signals::Get<OnSkinChangedSignal>().Dispatch(type, id); });
        data.selectButton->label =
            game::PlayerText("shop.select", "Select {0}", {game::PlayerWord("skin", id)});
    }
    // Ids must be unique within a strip: a repeated one replaces the entry here, while the list
    // and the count still grow.
    cards[id] = data;
    cardTransforms.push_back(card);
    ++cardsCount;
}

void ShopCardHolder::AddCard(engine::Transform* card, VisualType) {
    FindOwnParts();
    ++cardsCount;
    cardTransforms.push_back(card);
    // Changes only the order among siblings; the place in cardTransforms comes from the order of
    // the AddCard calls.
    card->SetAsFirstSibling();
}

void ShopCardHolder::SwipeTO(int index, int prev, bool instant) {
    FindOwnParts();
    // Two sequences must not move the strip at once, so the running one is stopped before scales
    // are read.
    swipeSequence.Kill(false);
    auto count = static_cast<int>(cardTransforms.size());
    if (index < 0 || index >= count || !rect) {
        return;
    }
    float spacing = layoutGroup ? layoutGroup->spacing : 0.0f;
    // Each step is one card and one gap: with cardSize 300 and spacing 20, index 2 puts the strip
    // at -640.
    float x = -static_cast<float>(index) * (spacing + cardSize);
    // Besides `prev`, a swipe cut short can leave a card part-way enlarged: it shrinks back too.
    std::vector<engine::Transform*> shrinking;
    for (int i = 0; i < count; ++i) {
        engine::Transform* card = cardTransforms[static_cast<size_t>(i)];
        // The target is left out even when it equals `prev`, as when a category is reset to the
        // card it already shows; it must end enlarged.
        if (i != index && (i == prev || card->localScale() != glm::vec3(1.0f))) {
            shrinking.push_back(card);
        }
    }
    engine::Transform* next = cardTransforms[static_cast<size_t>(index)];
    if (instant) {
        // At once rather than by a zero-length tween: that would only land after this frame,
        // and a swipe started before then would cancel it.
        for (engine::Transform* card : shrinking) {
            card->SetLocalScale(glm::vec3(1.0f));
        }
        next->SetLocalScale(glm::vec3(selectedScale));
        rect->anchoredPosition.x = x;
    } else {
        // The joined tweens run alongside the first, so growing, sliding and shrinking share
        // moveTime.
        swipeSequence =
            engine::Tweens()
                .CreateSequence()
                .Append(engine::Tweens().Scale(next, glm::vec3(selectedScale), moveTime))
                .Join(engine::Tweens().AnchorPosX(rect, x, moveTime));
        for (engine::Transform* card : shrinking) {
            swipeSequence.Join(engine::Tweens().Scale(card, glm::vec3(1.0f), moveTime));
        }
    }
    // Set at once, not when the tween ends, so a quick second swipe counts from the new card. A
    // rejected index leaves it as it was.
    this->index = index;
}

void ShopCardHolder::UpdateButtons(int money, const std::vector<std::string>& openedSkins) {
    for (auto& [id, data] : cards) {
        bool owned = std::find(openedSkins.begin(), openedSkins.end(), id) != openedSkins.end();
        if (owned) {
            if (data.buyButton) {
                data.buyButton->gameObject()->SetActive(false);
            }
            if (data.selectButton) {
                data.selectButton->gameObject()->SetActive(true);
            }
        } else if (data.buyButton) {
            // Coins equal to the price are enough: 100 coins buy a skin at 100.
            data.buyButton->interactable = money >= data.price;
        }
    }
}

void ShopCardHolder::Select(const std::string& id) {
    // Visits all the skin cards, so the previous choice is cleared in the same pass; an id not in
    // this strip leaves none marked.
    for (auto& [cardId, data] : cards) {
        bool selected = cardId == id;
        if (data.card->childCount() > 0) {
            data.card->GetChild(0)->gameObject()->SetActive(selected);
        }
        if (data.selectButton) {
            if (auto* image = data.selectButton->gameObject()->GetComponent<engine::Image>()) {
                image->sprite = selected ? selectedSprite : selectSprite;
            }
            // The selected skin's button is switched off, so it cannot be chosen again.
            data.selectButton->interactable = !selected;
        }
    }
    engine::Log::Info("Selected skin is " + id);
}
