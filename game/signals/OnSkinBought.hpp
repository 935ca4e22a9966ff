#pragma once
#include <string>

#include "framework/signals/Signal.hpp"
#include "game/configs/VisualType.hpp"

// A skin (type, skin id) was bought for the given number of coins.
class OnSkinBought : public Zolvan::Signal<VisualType, const std::string&, int> {};
