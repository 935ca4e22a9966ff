#pragma once
#include <cstdint>

// The kinds of skin: what a skin paints.
enum class VisualType : int32_t { Ball = 0, Plane = 1, Background = 2 };
