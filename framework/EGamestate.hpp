#pragma once
#include <cstdint>

// The game's states; a state's name in the state machine is the name of its value.
enum class EGamestate : int32_t {
    Menu = 0,
    Game = 1,
    Next = 2,
    Rate = 3,
    Tutorial = 5,
    Loading = 6,
    Shop = 7,
    PresentBox = 8,
    Next_v2 = 9,
};
