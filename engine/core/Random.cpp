/*
 * Generates PCG32 numbers; each draw advances the shared state, so the order of calls decides what
 * a seed yields.
 */
#include "engine/core/Random.hpp"

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    increment_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = NextU32();
    // With a span of 6 the threshold is 4: draws 0 to 3 are repeated, leaving a count that 6
    // divides evenly.
    while (r < threshold) {
        r = NextU32();
    }
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest draw gives exactly 1.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * Value();
}

}  // namespace engine
