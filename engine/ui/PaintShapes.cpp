/*
 * Computes colours and signed distances for one point at a time, with no state between calls. A
 * distance is below zero inside a shape, zero on its outline and above zero outside, so a caller
 * can turn it into coverage or combine shapes with min and max. Several shapes fold or shift the
 * point first, so that one simple edge or corner stands for all of them.
 */
#include "engine/ui/PaintShapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace engine::paint {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Only the upper end is capped, at 1.
glm::vec4 Shade(glm::vec4 color, float factor) {
    return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

// The span counts as at least one pixel, which avoids dividing by zero when `from` equals `to`;
// Mix clamps whatever lies outside it.
glm::vec4 Blend(glm::vec4 top, glm::vec4 bottom, float y, float from, float to) {
    return Mix(top, bottom, (y - from) / std::max(to - from, 1.0f));
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // Scaled to a unit circle: close enough to a distance for edges this gentle.
    glm::vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Measures to a box shrunk by the radius, then takes the radius off again. With half 10, radius 4
// and a point 13 to the right of the centre, q is (7, -6) and the result 7 - 4 = 3.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    // Clamping holds the nearest point between the ends, which rounds them. The ends must differ,
    // as their squared distance is the divisor.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner) {
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    // Mirrors the point into the right half and turns y up; the two reflections that follow fold
    // the five arms onto one, leaving a single edge to measure.
    glm::vec2 q(std::abs(p.x - centre.x), centre.y - p.y);
    q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
    q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
    q.x = std::abs(q.x);
    q.y -= radius;
    // Runs from the tip to the inner corner of a star of radius 1, hence h goes up to `radius`
    // rather than 1.
    glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.0f, radius);
    float side = q.y * ba.x - q.x * ba.y;
    return glm::length(q - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}

float PlayTriangle(glm::vec2 p, glm::vec2 centre, float radius) {
    // The largest of its three edge distances.
    glm::vec2 q = p - centre;
    // Each edge lies half the radius from the centre, which puts the corners at the full radius:
    // at (radius, 0) both slanted edges give 0.
    float d = -q.x - radius * 0.5f;
    for (float sign : {1.0f, -1.0f}) {
        glm::vec2 normal(std::cos(kPi / 3.0f), sign * std::sin(kPi / 3.0f));
        d = std::max(d, glm::dot(q, normal) - radius * 0.5f);
    }
    return d;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 corners[3] = {a, b, c};
    // Flips the edge tests below for the opposite corner order. Corners on one line give 0, so no
    // point counts as inside.
    const float winding = glm::sign((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    float nearest = std::numeric_limits<float>::max();
    float inside = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        glm::vec2 from = corners[i];
        glm::vec2 edge = corners[(i + 1) % 3] - from;
        glm::vec2 to = p - from;
        glm::vec2 off =
            to - edge * std::clamp(glm::dot(to, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        // Compared as squares, so a single root at the end is enough.
        nearest = std::min(nearest, glm::dot(off, off));
        // Positive on the inner side of this edge.
        inside = std::min(inside, winding * (edge.x * to.y - edge.y * to.x));
    }
    return std::sqrt(nearest) * (inside > 0.0f ? -1.0f : 1.0f);
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float from, float sweep) {
    glm::vec2 q = p - centre;
    // fmod keeps the sign, so one added turn brings the angle into 0 to 2 pi and `from` may be any
    // angle. From 3, a point at angle -3 gives -6, then about 0.28.
    float along = std::fmod(std::atan2(q.y, q.x) - from, 2.0f * kPi);
    if (along < 0.0f) {
        along += 2.0f * kPi;
    }
    if (along <= sweep) {
        return std::abs(glm::length(q) - radius) - halfWidth;
    }
    auto end = [&](float angle) {
        return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
    };
    // Past the sweep the nearer end point decides, and taking off halfWidth there makes the round
    // caps.
    return std::min(glm::length(p - end(from)), glm::length(p - end(from + sweep))) - halfWidth;
}

}  // namespace engine::paint
