#pragma once
#include <string>

namespace sdk {

// What the ad network says the viewer earned; the game grants its own reward and ignores this.
struct AdReward {
    std::string label;
    int amount = 0;
};

}  // namespace sdk
