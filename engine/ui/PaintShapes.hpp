#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// Signed distances (negative inside) of the shapes pictures are painted from, and the colour
// blends they are painted with, for Texel::Fill. Points are in native pixels, y down.
namespace engine::paint {

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);
// The colour brightened or darkened by `factor`, its alpha kept.
glm::vec4 Shade(glm::vec4 color, float factor);
// `top` at `from` blending into `bottom` at `to` along y.
glm::vec4 Blend(glm::vec4 top, glm::vec4 bottom, float y, float from, float to);

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
// A box of half-size `half` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// A line from `a` to `b` with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A five-pointed star pointing up, `inner` the share of its inner corners' radius.
float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner);
// A triangle pointing right.
float PlayTriangle(glm::vec2 p, glm::vec2 centre, float radius);
// Any triangle, its corners in either winding.
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// A stroke along part of a circle with round ends: from the angle `from` on, clockwise on screen
// (angles in radians, 0 pointing right, growing downwards), for `sweep` radians.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float from, float sweep);

}  // namespace engine::paint
