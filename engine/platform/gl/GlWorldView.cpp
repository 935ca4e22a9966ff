#include "engine/platform/gl/GlWorldView.hpp"

#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// Bits, not values: a float that changes only its sign bit (-0 for 0) still counts as a change,
// which costs one redraw and never a stale frame.
template <class T>
bool SameBytes(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(sizeof(T) % 4 == 0 && alignof(T) == 4);  // four-byte fields: no padding
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Every field is four bytes wide, so there is no padding to hold stray bytes.
    static_assert(sizeof(T) % 4 == 0 && alignof(T) == 4);
    // The sizes come first so that memcmp stays inside both lists; empty ones skip it, as their
    // data() may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void GlWorldView::Clear() {
    settings = {};
    backdrops.clear();
    opaque.clear();
    transparent.clear();
    balls.clear();
    ballBatches.clear();
    glass.clear();
    shadows.clear();
    sprites.clear();
    confetti.clear();
}

bool GlWorldView::SameAs(const GlWorldView& other) const {
    return SameBytes(settings, other.settings) && SameBytes(backdrops, other.backdrops) &&
           SameBytes(opaque, other.opaque) && SameBytes(transparent, other.transparent) &&
           SameBytes(balls, other.balls) && SameBytes(ballBatches, other.ballBatches) &&
           SameBytes(glass, other.glass) && SameBytes(shadows, other.shadows) &&
           SameBytes(sprites, other.sprites) && SameBytes(confetti, other.confetti);
}

}  // namespace engine
