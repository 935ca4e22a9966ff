#pragma once
#include "engine/platform/gl/GlInstancedShape.hpp"

namespace engine {

// The small shapes the world renderer draws once per instance, uploaded once: what a ball's
// middle and its smoothed edge cover, the box round a glass part or flask bottom, the polygon a
// group of shadows covers and a piece of confetti. Each reads its instances' values in the
// layout of its GlWorldView list.
class GlWorldShapes {
public:
    GlWorldShapes();

    // A ball's middle: the square round its outline, two triangles (see kBallVertex). A fan of
    // slivers meeting at the middle would shade the small blocks along every one of its seams
    // once a side.
    const GlInstancedShape& ballMiddle() const { return ballMiddle_; }
    // A ball's smoothed edge: a thin ring round its outline.
    const GlInstancedShape& ballEdge() const { return ballEdge_; }
    // The cube round a traced glass part or flask bottom.
    const GlInstancedShape& box() const { return box_; }
    // A sixteen-sided polygon round a group of shadows: a fifth fewer pixels than its square.
    const GlInstancedShape& shadow() const { return shadow_; }
    const GlInstancedShape& confettiPiece() const { return confettiPiece_; }

private:
    GlInstancedShape ballMiddle_;
    GlInstancedShape ballEdge_;
    GlInstancedShape box_;
    GlInstancedShape shadow_;
    GlInstancedShape confettiPiece_;
};

}  // namespace engine
