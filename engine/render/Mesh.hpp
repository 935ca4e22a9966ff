#pragma once
#include "engine/core/Asset.hpp"

namespace engine {

// Which of the generated shapes to draw, and how finely. The renderer builds the geometry from
// this description; all shapes are centred on the origin, y up.
class Mesh : public Asset {
public:
    enum class Shape {
        Sphere,      // of `radius`
        Tube,        // open cylinder of `radius`, `height` tall
        TubeBottom,  // half sphere of `radius` closing a tube from below
        Plane,       // `width` x `depth` in the xz plane, facing up
        Quad,        // `width` x `height` in the xy plane, facing +z
    };

    using Asset::Asset;

    Shape shape = Shape::Quad;
    float radius = 0.5f;
    float width = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    int segments = 32;  // around the y axis
    int rings = 16;     // from pole to pole (or pole to rim)
};

}  // namespace engine
