/*
 * Pairs one action type with the sound clips listed for it.
 */
#pragma once
#include <vector>

#include "game/configs/ActionType.hpp"

namespace engine {
class AudioClip;
}

struct SFXGroup {
    ActionType actionType = ActionType::PlacePuzzle;
    std::vector<const engine::AudioClip*> clips;
};
