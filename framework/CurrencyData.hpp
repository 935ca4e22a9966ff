#pragma once
#include <cstdint>

namespace Zolvan {

// The player's coins and the balance the coin counter last showed.
struct CurrencyData {
    int32_t money = 0;
    int32_t lastMoney = 0;
};

}  // namespace Zolvan
