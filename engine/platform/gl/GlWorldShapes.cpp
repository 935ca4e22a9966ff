/*
 * Builds the corner lists of five instanced shapes and pairs each with a table of where an
 * instance's values lie in its GlWorldView struct. The constructor does it all: a helper returns a
 * flat list of floats, which goes into a GlInstancedShape with its floats per corner, its
 * attributes and the size of one instance. Attribute numbers start at 1 in each table. The traced
 * table counts vec4s instead of naming fields, so reordering Traced changes what each attribute
 * holds.
 */
#include "engine/platform/gl/GlWorldShapes.hpp"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/platform/gl/GlWorldView.hpp"

namespace engine {

namespace {

// Two triangles over a square of corners -extent..extent.
std::vector<float> Square(float extent) {
    return {-extent, -extent, extent, -extent, extent,  extent,
            -extent, -extent, extent, extent,  -extent, extent};
}

// A polygon of `sides` around the unit circle, as triangles from its middle.
std::vector<float> AroundCircle(int sides) {
    std::vector<float> corners;
    // Corners on the circle itself would let the sides cut across it, so they are pushed out until
    // each side's middle touches it: for 16 sides by 1 / cos(11.25 degrees), about 1.02.
    const float reach = 1.0f / std::cos(glm::pi<float>() / static_cast<float>(sides));
    for (int i = 0; i < sides; ++i) {
        for (int corner : {i, i + 1}) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(corner) / static_cast<float>(sides);
            corners.insert(corners.end(), {std::cos(angle) * reach, std::sin(angle) * reach});
        }
        corners.insert(corners.end(), {0.0f, 0.0f});
    }
    return corners;
}

// Corners for kBallVertex: a direction and 0 (the ring's inside) or 1 (its outside). The outside
// is a polygon around its circle, the inside one within its circle.
constexpr int kBallSides = 16;
glm::vec3 BallCorner(int side, float outside) {
    // `side` may equal kBallSides: that is a full turn, which closes the ring back at side 0.
    const float angle = glm::two_pi<float>() * static_cast<float>(side) / kBallSides;
    const float reach = outside > 0.0f ? 1.0f / std::cos(glm::pi<float>() / kBallSides) : 1.0f;
    return {std::cos(angle) * reach, std::sin(angle) * reach, outside};
}

void Corners(std::vector<float>& into, std::initializer_list<glm::vec3> corners) {
    for (glm::vec3 c : corners) {
        into.insert(into.end(), {c.x, c.y, c.z});
    }
}

std::vector<float> AroundBall() {
    std::vector<float> corners;
    // Every corner carries 1, the outside's mark, and the square's sides touch the unit circle at
    // their middles.
    Corners(corners, {{-1.0f, -1.0f, 1.0f},
                      {1.0f, -1.0f, 1.0f},
                      {1.0f, 1.0f, 1.0f},
                      {-1.0f, -1.0f, 1.0f},
                      {1.0f, 1.0f, 1.0f},
                      {-1.0f, 1.0f, 1.0f}});
    return corners;
}

std::vector<float> Ring() {
    std::vector<float> corners;
    for (int i = 0; i < kBallSides; ++i) {
        glm::vec3 in0 = BallCorner(i, 0.0f);
        glm::vec3 in1 = BallCorner(i + 1, 0.0f);
        glm::vec3 out0 = BallCorner(i, 1.0f);
        glm::vec3 out1 = BallCorner(i + 1, 1.0f);
        // One side of the ring as two triangles sharing the diagonal from in0 to out1, wound the
        // same way; 16 sides give 96 corners.
        Corners(corners, {in0, out0, out1, in0, out1, in1});
    }
    return corners;
}

// The twelve triangles of the cube 0..1, wound counter-clockwise seen from outside.
std::vector<float> Cube() {
    std::vector<float> corners;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // u cross v points along the positive axis, so the negative face swaps them to keep
            // its winding seen from outside: on the face x = 0, u becomes z and v becomes y, and z
            // cross y is -x.
            if (sign < 0.0f) {
                std::swap(u, v);
            }
            const glm::vec3 middle = glm::vec3(0.5f) + normal * 0.5f;
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                glm::vec3 p = middle + (c.x * u + c.y * v) * 0.5f;
                corners.insert(corners.end(), {p.x, p.y, p.z});
            }
        }
    }
    return corners;
}

// A GlWorldView::Traced: eight vec4s.
std::vector<GlInstancedShape::Attribute> TracedAttributes() {
    std::vector<GlInstancedShape::Attribute> attributes;
    for (unsigned i = 0; i < 8; ++i) {
        // For i = 6 this is attribute 7 at byte 96: the colour, after two arrays of three vec4s.
        attributes.push_back({1 + i, 4, i * sizeof(glm::vec4)});
    }
    return attributes;
}

std::vector<GlInstancedShape::Attribute> ShadowAttributes() {
    using Shadow = GlWorldView::Shadow;
    // The count is a single float; the casters after it take one attribute each, 3 to 8 for six of
    // them, so a larger kCasters uses up more attribute numbers.
    std::vector<GlInstancedShape::Attribute> attributes{{1, 4, offsetof(Shadow, middle)},
                                                        {2, 1, offsetof(Shadow, casters)}};
    for (unsigned i = 0; i < Shadow::kCasters; ++i) {
        attributes.push_back({3 + i, 4, offsetof(Shadow, caster) + i * sizeof(glm::vec4)});
    }
    return attributes;
}

std::vector<GlInstancedShape::Attribute> ConfettiAttributes() {
    using Piece = GlWorldView::ConfettiPiece;
    return {{1, 4, offsetof(Piece, centreAndTurn)},
            {2, 4, offsetof(Piece, size)},
            {3, 4, offsetof(Piece, color)}};
}

}  // namespace

GlWorldShapes::GlWorldShapes()
    : ballMiddle_(AroundBall(), 3, TracedAttributes(), sizeof(GlWorldView::Traced)),
      ballEdge_(Ring(), 3, TracedAttributes(), sizeof(GlWorldView::Traced)),
      box_(Cube(), 3, TracedAttributes(), sizeof(GlWorldView::Traced)),
      shadow_(AroundCircle(16), 2, ShadowAttributes(), sizeof(GlWorldView::Shadow)),
      confettiPiece_(Square(0.5f), 2, ConfettiAttributes(), sizeof(GlWorldView::ConfettiPiece)) {}

}  // namespace engine
