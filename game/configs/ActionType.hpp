#pragma once
#include <cstdint>

// The kinds of sound the game plays.
enum class ActionType : int32_t {
    PlacePuzzle = 0,
    CompletePuzzle = 1,
    CompleteLevel = 2,
    // A flask that cannot take the lifted ball.
    RefusedDrop = 3,
};
