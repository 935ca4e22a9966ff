#pragma once
#include "game/configs/VisualType.hpp"

namespace engine {
class GameObject;
}

// The shop's templates for one kind of skin: the small model on each card and the large preview.
struct ShopSettings {
    VisualType type = VisualType::Ball;
    engine::GameObject* cardTemplate = nullptr;
    engine::GameObject* shopTemplate = nullptr;
};
