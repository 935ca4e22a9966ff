#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine

// One skin card of a shop strip: the card, its buy button (child 1), its select button
// (child 2) and the price the buy button asks.
struct CardData {
    engine::Transform* card = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* selectButton = nullptr;
    int price = 0;
};
