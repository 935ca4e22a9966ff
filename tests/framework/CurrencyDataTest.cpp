/*
 * Feeds CurrencyData::Add amounts that cross zero and kMaxMoney and expects the total to stop at
 * the bound it crossed.
 */
#include <climits>

#include <gtest/gtest.h>

#include "framework/CurrencyData.hpp"

namespace {

TEST(CurrencyDataTest, CoinsStayWithinZeroAndTheCeiling) {
    using Zolvan::CurrencyData;
    struct Case {
        int32_t money;
        int64_t added;
        int32_t after;
    };
    // Amounts are 64-bit, so five times INT32_MAX arrives whole; INT32_MAX + 1 must not wrap
    // negative.
    for (Case c : {Case{100, 40, 140}, Case{100, -40, 60}, Case{100, -400, 0},
                   Case{CurrencyData::kMaxMoney - 10, 40, CurrencyData::kMaxMoney},
                   Case{INT32_MAX, 1, CurrencyData::kMaxMoney},
                   Case{0, int64_t{INT32_MAX} * 5, CurrencyData::kMaxMoney}}) {
        CurrencyData currency{c.money, 0};
        currency.Add(c.added);
        EXPECT_EQ(currency.money, c.after) << c.money << " + " << c.added;
    }
}

}  // namespace
