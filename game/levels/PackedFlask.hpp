#pragma once
#include <bit>
#include <cstdint>

#include "game/levels/LevelRules.hpp"

// A flask as the solver keeps it: four 4-bit colours in a 16-bit word, 0 for no ball, the bottom
// ball in the highest nibble. Balls fill the slots from the bottom without gaps, so an empty flask
// is 0, a flask has room exactly while its lowest nibble is 0, and flasks sorted by their words
// are grouped by their bottom balls: a move changes a word only in its low nibbles.
namespace PackedFlask {

static_assert(LevelRules::kFlaskCapacity == 4, "a packed flask holds four 4-bit balls");

constexpr int Count(uint16_t flask) {
    return flask == 0 ? 0 : 4 - std::countr_zero(flask) / 4;
}

constexpr int Ball(uint16_t flask, int slot) {
    return (flask >> (12 - 4 * slot)) & 0xF;
}

// The top ball's colour; 0 for an empty flask.
constexpr int Top(uint16_t flask) {
    return flask == 0 ? 0 : (flask >> (std::countr_zero(flask) & ~3)) & 0xF;
}

// Every ball of one colour (an empty flask is not).
constexpr bool IsPure(uint16_t flask) {
    constexpr uint16_t kRepeat[] = {0, 0x1000, 0x1100, 0x1110, 0x1111};
    return flask != 0 && flask == Top(flask) * kRepeat[Count(flask)];
}

constexpr bool IsComplete(uint16_t flask) {
    return (flask & 0xF) != 0 && IsPure(flask);
}

// The move rule, on a packed flask: empty, or room and the same colour on top. A complete flask
// has no room, so it takes nothing.
constexpr bool MayTake(uint16_t flask, int ball) {
    return flask == 0 || ((flask & 0xF) == 0 && Top(flask) == ball);
}

constexpr uint16_t Pushed(uint16_t flask, int ball) {
    return static_cast<uint16_t>(flask | (ball << (12 - 4 * Count(flask))));
}

constexpr uint16_t Popped(uint16_t flask) {
    return static_cast<uint16_t>(flask & ~(0xF << (std::countr_zero(flask) & ~3)));
}

}  // namespace PackedFlask
