#pragma once
#include "framework/ConfigAsset.hpp"
#include "framework/ZovidozaExtensions.hpp"

// Coins granted for a won level: a uniform integer from x (included) to y (excluded).
class SoftCurrencyConfig : public Zolvan::ConfigAsset {
public:
    using ConfigAsset::ConfigAsset;
    Zolvan::IntPair MinMaxCurrency() const { return minmaxCurrency; }

    Zolvan::IntPair minmaxCurrency{20, 41};
};
