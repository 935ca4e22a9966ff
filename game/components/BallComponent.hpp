#pragma once
#include "engine/core/Component.hpp"

// A ball: a sphere with a colour slot.
class BallComponent : public engine::Cloneable<BallComponent> {
public:
    int Index() const { return index; }
    void Setup(int colourIndex) { index = colourIndex; }

private:
    int index = 0;
};
