#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/configs/VisualType.hpp"
#include "game/ui/CardData.hpp"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

// One shop category: a strip of cards laid out left to right, the bonus card first. One card at
// a time sits enlarged in the middle; the holder moves the strip card by card and keeps every
// skin card's buttons in step with the player's coins, owned skins and selection.
class ShopCardHolder : public engine::Cloneable<ShopCardHolder> {
public:
    // A skin card: its buy button buys the skin at `price`, its select button selects it.
    void AddCard(engine::Transform* card, VisualType type, const std::string& id, int price);
    // The bonus card, shown at the left end of the strip.
    void AddCard(engine::Transform* card, VisualType type);
    // Brings card `index` to the middle; `prev` is the card that was there.
    void SwipeTO(int index, int prev, bool instant);
    void UpdateButtons(int money, const std::vector<std::string>& openedSkins);
    // Marks the card of skin `id` as the selected one.
    void Select(const std::string& id);

    int Index() const { return index; }
    int CardsCount() const { return cardsCount; }
    const std::map<std::string, CardData>& Cards() const { return cards; }
    // Every card by position; position 0 is the bonus card.
    const std::vector<engine::Transform*>& CardTransforms() const { return cardTransforms; }

    // Authored with the template.
    float moveTime = 0.3f;
    float selectedScale = 1.2f;
    float cardSize = 300.0f;
    const engine::Sprite* selectSprite = nullptr;
    const engine::Sprite* selectedSprite = nullptr;

protected:
    void Start() override { FindOwnParts(); }

private:
    // The shop fills and moves the strip in the frame it is made, before its start-up call.
    void FindOwnParts();

    engine::RectTransform* rect = nullptr;
    engine::HorizontalLayoutGroup* layoutGroup = nullptr;
    int index = 0;
    int cardsCount = 0;
    std::map<std::string, CardData> cards;
    std::vector<engine::Transform*> cardTransforms;
    engine::Sequence swipeSequence;
};
