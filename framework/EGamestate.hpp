#pragma once
#include <cstdint>

// The game's states; a state's name in the state machine is the name of its value. Tutorial,
// Settings and Daily (a daily puzzle solved) name screens that open on top of the level's own,
// without a state of their own.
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
    Settings = 10,
    Daily = 11,
};
