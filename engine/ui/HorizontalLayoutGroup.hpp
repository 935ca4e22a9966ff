#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Lays the active children of a UI strip out left to right in child order, each anchored at the
// left-middle of the strip and centred on it vertically. With childControlsSize the children's
// widths are set so that together they fill the strip between the paddings. childAlignment
// places the children in the room the paddings leave: 0 from the left padding, 1 ending at the
// right one, 0.5 centred. With spreadEvenly the room the children leave is shared out in equal
// gaps before, between and after them, `spacing` being the least gap between two (when there is
// less room, they stand `spacing` apart as childAlignment places them). The strip's width is its
// rectangle's: its sizeDelta.x, or more when its anchors stretch it across its parent.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup> {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
    };

    float spacing = 0.0f;
    Padding padding;
    bool childControlsSize = false;
    float childAlignment = 0.0f;
    bool spreadEvenly = false;

    // Positions the children now; the UI renderer calls it every frame before drawing.
    void Layout();
};

}  // namespace engine
