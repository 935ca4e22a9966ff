#pragma once
#include <cstdint>

namespace engine {

// The one shared pseudo-random generator of the game (PCG32). Our own arithmetic rather than
// <random>'s distributions, so a seed gives the same game on every platform and library.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform real in [min, max], both ends included.
    float Range(float min, float maxInclusive);
    // Uniform real in [0, 1].
    float Value();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
