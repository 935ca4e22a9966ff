#pragma once
#include <algorithm>
#include <cstdint>

namespace Zolvan {

// The player's coins and the balance the coin counter last showed.
struct CurrencyData {
    // The most coins a balance holds: earnings past it are dropped rather than wrapping the
    // balance negative. Nine digits still fit the coin counter.
    static constexpr int32_t kMaxMoney = 999'999'999;

    int32_t money = 0;
    int32_t lastMoney = 0;

    // `coins` held to 0 .. kMaxMoney.
    static int32_t Saturated(int64_t coins) {
        return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, kMaxMoney));
    }
    // Adds coins (takes them when negative); the balance stays within 0 .. kMaxMoney.
    void Add(int64_t coins) { money = Saturated(int64_t{money} + coins); }
};

}  // namespace Zolvan
