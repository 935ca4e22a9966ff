/*
 * Paints a picture one point at a time: a painter takes the point p and a Look of colours and lays
 * shapes over one another on the texel. Shapes are signed distances, negative inside, so std::min
 * joins two of them, std::max keeps their overlap, and adding to a distance shrinks a shape while
 * subtracting grows it. Later fills cover earlier ones, so the order of the calls matters.
 * GameArt::Paint gathers the Look and picks the painter; those for the coin and the star take a
 * centre and a radius because the coin stack and the rating reuse them.
 */
#include "game/content/GameArt.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/ui/PaintShapes.hpp"

namespace {

using engine::Texel;
using engine::paint::Arc;
using engine::paint::Box;
using engine::paint::Circle;
using engine::paint::Ellipse;
using engine::paint::Mix;
using engine::paint::PlayTriangle;
using engine::paint::Segment;
using engine::paint::Shade;
using engine::paint::Star;
using engine::paint::Triangle;

constexpr float kPi = 3.14159265f;
const glm::vec4 kUnlitStar{0.36f, 0.39f, 0.48f, 0.9f};
const glm::vec4 kUnlitOutline{0.22f, 0.24f, 0.31f, 0.95f};

// The colours a picture is painted from.
struct Look {
    glm::vec4 top;
    glm::vec4 bottom;
    glm::vec4 accent;
    // Read by two painters: the rating takes it as the number of lit stars, the toggle as on when
    // above 0. The others ignore it.
    int count;

    // The face blended top to bottom across [from, to] of the picture.
    glm::vec4 Blend(float y, float from, float to) const {
        return engine::paint::Blend(top, bottom, y, from, to);
    }
};

// The outline lies outside `radius`, adding 0.09 of it: a star of radius 45 reaches about 49 from
// its centre, and callers must leave that room.
void PaintStar(Texel& t, glm::vec2 p, glm::vec2 centre, float radius, glm::vec4 face,
               glm::vec4 faceBottom, glm::vec4 outline) {
    float d = Star(p, centre, radius, 0.48f);
    const float rim = radius * 0.09f;
    t.Fill(outline, d - rim);
    t.Fill(Mix(face, faceBottom, (p.y - centre.y + radius) / (2.0f * radius)), d);
    // A soft shine on the upper half, inside the star.
    float shine =
        Ellipse(p, centre + glm::vec2(-0.15f, -0.35f) * radius, glm::vec2(0.42f, 0.22f) * radius);
    // The first term is the star's own coverage, 0.5 on its edge, and taking the smaller of the
    // two cuts the shine off there. The second lets the shine grow from nothing at the ellipse's
    // edge.
    t.Over({1.0f, 1.0f, 1.0f, 0.35f}, std::min(0.5f - d / t.aa, -shine / (radius * 0.25f)));
}

void PaintCoin(Texel& t, glm::vec2 p, glm::vec2 centre, float radius, const Look& look) {
    t.Fill(look.accent, Circle(p, centre, radius));
    t.Fill(look.Blend(p.y, centre.y - radius, centre.y + radius),
           Circle(p, centre, radius * 0.84f));
    float ring = std::abs(glm::length(p - centre) - radius * 0.66f) - radius * 0.035f;
    t.Fill(Shade(look.accent, 1.0f) * glm::vec4(1.0f, 1.0f, 1.0f, 0.7f), ring);
    t.Fill(Mix(look.accent, look.top, 0.25f), Star(p, centre, radius * 0.38f, 0.5f));
    // Unlike the star's shine this one needs no clipping: the ellipse's farthest point lies about
    // 0.74 of the radius from the centre, inside the face at 0.84.
    float shine =
        Ellipse(p, centre + glm::vec2(-0.32f, -0.38f) * radius, glm::vec2(0.3f, 0.16f) * radius);
    t.Over({1.0f, 1.0f, 1.0f, 0.45f}, -shine / (radius * 0.12f));
}

// One coin seen from the side: its edge `thickness` below its face.
void PaintLyingCoin(Texel& t, glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float thickness,
                    const Look& look) {
    glm::vec2 lower = centre + glm::vec2(0.0f, thickness);
    // The coin's side is the lower ellipse joined to a box between the two centres, which fills
    // the gaps the ellipses leave at left and right. The face comes afterwards and hides the box's
    // top.
    float edge = std::min(Ellipse(p, lower, radii),
                          Box(p, (centre + lower) * 0.5f, {radii.x, thickness * 0.5f}, 0.0f));
    t.Fill(Shade(look.accent, 0.85f), edge);
    t.Fill(look.Blend(p.y, centre.y - radii.y, centre.y + radii.y), Ellipse(p, centre, radii));
    t.Fill(look.accent * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f),
           std::abs(Ellipse(p, centre, radii * 0.72f)) - radii.y * 0.05f);
}

void PaintCoinStack(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const float unit = std::min(size.x, size.y);
    const glm::vec2 radii(unit * 0.2f, unit * 0.075f);
    const float thickness = unit * 0.055f;
    struct Column {
        float x;
        int coins;
    };
    // Back to front: the tall middle column comes last and overlaps the other two.
    const Column columns[] = {{0.30f, 4}, {0.70f, 5}, {0.50f, 7}};
    const float floor = size.y * 0.86f;
    for (const Column& column : columns) {
        // From the floor up, so a coin's edge covers part of the face below it. At 100 by 100 the
        // first centre lies at 86 - 5.5 = 80.5 and the next 6.05 higher.
        for (int i = 0; i < column.coins; ++i) {
            glm::vec2 centre(size.x * column.x,
                             floor - thickness - static_cast<float>(i) * thickness * 1.1f);
            PaintLyingCoin(t, p, centre, radii, thickness, look);
        }
    }
    PaintCoin(t, p, {size.x * 0.5f + unit * 0.32f, size.y * 0.68f}, unit * 0.17f, look);
}

void PaintGift(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const float u = std::min(size.x, size.y);
    const glm::vec2 c = size * 0.5f;
    auto at = [&](float x, float y) { return c + glm::vec2(x, y) * u; };
    const glm::vec4 ribbon = look.accent;
    const glm::vec4 ribbonDark = Shade(look.accent, 0.78f);
    // The bow behind the lid: two loops and their tails, then the knot.
    for (float side : {-1.0f, 1.0f}) {
        t.Fill(ribbonDark,
               Segment(p, at(side * 0.04f, -0.2f), at(side * 0.16f, -0.06f), u * 0.035f));
        float loop = Ellipse(p, at(side * 0.14f, -0.29f), glm::vec2(0.14f, 0.085f) * u);
        t.Fill(ribbonDark, loop);
        t.Fill(ribbon, Ellipse(p, at(side * 0.14f, -0.295f), glm::vec2(0.115f, 0.06f) * u));
        t.Fill(ribbonDark, Ellipse(p, at(side * 0.12f, -0.285f), glm::vec2(0.06f, 0.028f) * u));
    }
    t.Fill(ribbon, Circle(p, at(0.0f, -0.255f), u * 0.055f));
    // The box and its lid, each with the ribbon across it.
    const float boxTop = c.y - 0.12f * u;
    const float boxBottom = c.y + 0.42f * u;
    float box = Box(p, {c.x, (boxTop + boxBottom) * 0.5f}, {0.34f * u, (boxBottom - boxTop) * 0.5f},
                    u * 0.03f);
    t.Fill(Shade(look.Blend(p.y, boxTop, boxBottom), 0.92f), box);
    // The lid's shadow: full down to 0.04u below the box's top, gone at 0.07u. The lid, painted
    // later, reaches 0.035u below that top, so what shows is a strip right under it.
    t.Over({0.0f, 0.0f, 0.0f, 0.18f},
           std::min(0.5f - box / t.aa, (boxTop + 0.07f * u - p.y) / (0.03f * u)));
    t.Fill(ribbonDark, std::max(box, std::abs(p.x - c.x) - 0.065f * u));
    float lid = Box(p, at(0.0f, -0.16f), glm::vec2(0.39f, 0.075f) * u, u * 0.03f);
    t.Fill(look.Blend(p.y, boxTop - 0.12f * u, boxTop + 0.2f * u), lid);
    t.Fill(ribbon, std::max(lid, std::abs(p.x - c.x) - 0.075f * u));
    float shine = Box(p, at(-0.22f, -0.185f), glm::vec2(0.1f, 0.018f) * u, u * 0.018f);
    t.Fill({1.0f, 1.0f, 1.0f, 0.35f}, shine);
}

void PaintRating(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    // The width counts for at most 2.4 heights, or the middle star would outgrow a low picture: at
    // that limit its radius and outline take about 0.44 of the height either side of the middle.
    const float u = std::min(size.x, size.y * 2.4f);
    struct Place {
        float x;
        float y;
        float radius;
    };
    // Left, right, then the larger middle star in front of them.
    const Place places[] = {{-0.3f, 0.58f, 0.13f}, {0.3f, 0.58f, 0.13f}, {0.0f, 0.5f, 0.17f}};
    const int lit[] = {2, 3, 1};  // the order stars light in: middle, left, right
    for (int i = 0; i < 3; ++i) {
        glm::vec2 centre(size.x * 0.5f + places[i].x * u, size.y * places[i].y);
        // `lit` holds a rank per place: a count of 2 lights ranks 1 and 2, the middle and the
        // left, and leaves the right star grey. A count of 0 lights none.
        bool on = lit[i] <= look.count;
        PaintStar(t, p, centre, places[i].radius * u, on ? look.top : kUnlitStar,
                  on ? look.bottom : kUnlitStar, on ? look.accent : kUnlitOutline);
    }
}

void PaintBadge(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look, bool cross) {
    const float r = std::min(size.x, size.y) * 0.5f;
    const glm::vec2 c = size * 0.5f;
    // One aa short of the border, so that the soft edge is not cut off by it.
    t.Fill(Shade(look.bottom, 0.7f), Circle(p, c, r - t.aa));
    t.Fill(look.Blend(p.y, c.y - r, c.y + r), Circle(p, c, r * 0.9f));
    if (cross) {
        const float arm = r * 0.36f;
        float d =
            std::min(Segment(p, c - arm, c + arm, r * 0.09f),
                     Segment(p, c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), r * 0.09f));
        t.Fill(look.accent, d);
    } else {
        t.Fill(look.accent, PlayTriangle(p, c + glm::vec2(r * 0.08f, 0.0f), r * 0.42f) + r * 0.02f);
    }
}

void PaintRays(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    glm::vec2 q = p - size * 0.5f;
    float distance = glm::length(q) / (std::min(size.x, size.y) * 0.5f);
    float angle = std::atan2(q.y, q.x);
    // Twelve whole waves round the circle, so the pattern meets itself where atan2 jumps from pi
    // to -pi; a fractional number would show a seam.
    float wave = 0.5f + 0.5f * std::cos(angle * 12.0f);
    float ray = std::clamp((wave - 0.45f) / 0.35f, 0.0f, 1.0f);
    float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
    // The squared fade reaches 0 at half the shorter side, so the border cuts no ray. The last
    // factor blanks the very middle, where the rays run together and the angle has no meaning.
    t.Over(look.accent, ray * fade * fade * std::clamp(distance * 4.0f, 0.0f, 1.0f));
}

void PaintGlow(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    float distance = glm::length(p - size * 0.5f) / (std::min(size.x, size.y) * 0.5f);
    // 1 in the middle, 0.5 halfway out, which squares to 0.25, and 0 from the inscribed circle on;
    // without the clamp the square would rise again in the corners.
    float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
    t.Over(look.accent, fade * fade);
}

void PaintVideo(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    // 0 at the top-left corner and 1 at the bottom-right. Along that way the sine makes two and a
    // half waves, so `bottom` is strongest at 0.1, 0.5 and 0.9 and `top` at 0.3 and 0.7.
    float along = (p.x + p.y * 0.6f) / (size.x + size.y * 0.6f);
    float band = 0.5f + 0.5f * std::sin(along * kPi * 5.0f);
    glm::vec4 color = Mix(look.top, look.bottom, band);
    glm::vec2 q = (p - size * 0.5f) / size;
    float vignette = 1.0f - 0.6f * std::min(glm::dot(q, q) * 2.5f, 1.0f);
    t.Over(Shade(color, vignette), 1.0f);
    const float u = std::min(size.x, size.y);
    t.Fill({1.0f, 1.0f, 1.0f, 0.22f}, Circle(p, size * 0.5f, u * 0.16f));
    t.Fill({1.0f, 1.0f, 1.0f, 0.55f},
           PlayTriangle(p, size * 0.5f + glm::vec2(u * 0.015f, 0.0f), u * 0.075f));
}

void PaintToggle(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const glm::vec2 c = size * 0.5f;
    // The height is held to 0.54 of the width so the knob has room to move even in a square
    // picture: 100 by 100 gives, aa aside, half sizes of 50 and 27 and a knob centre 23 off the
    // middle.
    const glm::vec2 half(size.x * 0.5f - t.aa, std::min(size.y * 0.5f, size.x * 0.27f) - t.aa);
    float track = Box(p, c, half, half.y);
    t.Fill(Shade(look.bottom, 0.8f), track);
    t.Fill(look.Blend(p.y, c.y - half.y, c.y + half.y), track + half.y * 0.08f);
    const float knob = half.y * 0.78f;
    const float side = look.count > 0 ? 1.0f : -1.0f;
    const glm::vec2 at(c.x + side * (half.x - half.y), c.y);
    t.Fill({0.0f, 0.0f, 0.0f, 0.22f}, Circle(p, at + glm::vec2(0.0f, knob * 0.12f), knob));
    t.Fill(look.accent, Circle(p, at, knob));
}

void PaintCountBadge(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const float r = std::min(size.x, size.y) * 0.5f - t.aa;
    const glm::vec2 c = size * 0.5f;
    t.Fill(look.accent, Circle(p, c, r));
    t.Fill(look.Blend(p.y, c.y - r, c.y + r), Circle(p, c, r * 0.82f));
}

// The HUD's icons, in a square of side `u` at the picture's middle: `at(x, y)` is a point of
// that square, 0 to 1 from its top-left corner.
struct IconFrame {
    glm::vec2 origin;
    float u;
    glm::vec2 at(float x, float y) const { return origin + glm::vec2(x, y) * u; }
};

// Centres the square along the longer side: 120 by 80 gives a side of 80 and an origin of (20, 0),
// so at(0.5, 0.5) is (60, 40), the picture's middle.
IconFrame Frame(glm::vec2 size) {
    const float u = std::min(size.x, size.y);
    return {(size - u) * 0.5f, u};
}

// An arrowhead whose tip lies `length` ahead of `base` along `direction`.
float Arrowhead(glm::vec2 p, glm::vec2 base, glm::vec2 direction, float length, float width) {
    // `direction` may have any length but zero. `width` is half the base, laid off to both sides.
    glm::vec2 ahead = glm::normalize(direction);
    glm::vec2 across(-ahead.y, ahead.x);
    return Triangle(p, base + ahead * length, base + across * width, base - across * width);
}

void PaintRestart(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const glm::vec2 c = f.at(0.5f, 0.52f);
    const float r = 0.29f * f.u;
    // Clockwise from the upper right round to the upper left, the arrow closing the gap.
    const float from = -kPi / 3.0f;
    // With y downwards a growing angle runs clockwise. From -60 degrees, 300 would end at 240;
    // leaving off 0.35 radians, about 20 degrees, for the head ends the arc near 220.
    const float sweep = kPi * 5.0f / 3.0f - 0.35f;
    const float end = from + sweep;
    const glm::vec2 tip = c + r * glm::vec2(std::cos(end), std::sin(end));
    // The tangent at the arc's end, in the direction of travel. The head's base is set back a
    // little along it to overlap the stroke.
    const glm::vec2 ahead(-std::sin(end), std::cos(end));
    float d = std::min(Arc(p, c, r, 0.065f * f.u, from, sweep),
                       Arrowhead(p, tip - ahead * 0.02f * f.u, ahead, 0.17f * f.u, 0.14f * f.u));
    t.Fill(look.accent, d);
}

void PaintUndo(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const float w = 0.065f * f.u;
    // Back along the top, round the right and home along the bottom, the head at the top left.
    const float r = 0.2f * f.u;
    // The arc must meet the two straight strokes: 0.56 - 0.2 = 0.36 and 0.56 + 0.2 = 0.76 are
    // their heights. Change centre, radius and strokes together.
    const glm::vec2 c = f.at(0.58f, 0.56f);
    float d = std::min({Segment(p, f.at(0.36f, 0.36f), f.at(0.58f, 0.36f), w),
                        Arc(p, c, r, w, -kPi / 2.0f, kPi),
                        Segment(p, f.at(0.58f, 0.76f), f.at(0.3f, 0.76f), w),
                        Arrowhead(p, f.at(0.4f, 0.36f), {-1.0f, 0.0f}, 0.22f * f.u, 0.15f * f.u)});
    t.Fill(look.accent, d);
}

void PaintFlaskPlus(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const float w = 0.055f * f.u;
    const glm::vec2 c = f.at(0.36f, 0.58f);
    const glm::vec2 half(0.13f * f.u, 0.32f * f.u);
    const float rim = f.at(0.0f, 0.3f).y;
    // Rounded by its whole half width, the box is a capsule from 0.26 to 0.90 of the frame; the
    // cut at the rim, 0.3, later takes off its closed top.
    float inside = Box(p, c, half, half.x);
    // The liquid's upper half, then the glass, open at the rim.
    t.Fill(look.Blend(p.y, rim, c.y + half.y), std::max(inside + w, f.at(0.0f, 0.55f).y - p.y));
    float glass = std::max(std::abs(inside) - w, rim - p.y);
    glass = std::min(
        glass, Segment(p, {c.x - half.x - 0.05f * f.u, rim}, {c.x + half.x + 0.05f * f.u, rim}, w));
    t.Fill(look.accent, glass);
    const glm::vec2 plus = f.at(0.76f, 0.28f);
    const float arm = 0.11f * f.u;
    t.Fill(look.accent,
           std::min(Segment(p, plus - glm::vec2(arm, 0.0f), plus + glm::vec2(arm, 0.0f), w),
                    Segment(p, plus - glm::vec2(0.0f, arm), plus + glm::vec2(0.0f, arm), w)));
}

void PaintBag(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const glm::vec2 c = f.at(0.5f, 0.63f);
    const glm::vec2 half(0.29f * f.u, 0.23f * f.u);
    // Half a turn from pi is the upper half circle, as y grows downwards. Its ends stand on the
    // bag's top edge, 0.63 - 0.23 = 0.4.
    t.Fill(look.accent, Arc(p, f.at(0.5f, 0.4f), 0.14f * f.u, 0.05f * f.u, kPi, kPi));
    float body = Box(p, c, half, 0.06f * f.u);
    t.Fill(look.accent, body);
    t.Fill(look.Blend(p.y, c.y - half.y, c.y + half.y), body + 0.05f * f.u);
    // The handle's ends where it goes into the bag.
    for (float x : {0.36f, 0.64f}) {
        t.Fill(look.accent, Circle(p, f.at(x, 0.5f), 0.045f * f.u));
    }
}

void PaintGear(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const glm::vec2 q = p - f.at(0.5f, 0.5f);
    const float r = glm::length(q);
    const float angle = std::atan2(q.y, q.x);
    // Eight flat-topped teeth round a wheel with a hole in the middle.
    const float tooth = std::clamp(std::cos(angle * 8.0f) * 2.4f + 0.4f, 0.0f, 1.0f);
    float wheel = r - (0.27f + 0.1f * tooth) * f.u;
    t.Fill(look.accent, std::max(wheel, 0.11f * f.u - r));
}

void PaintBulb(Texel& t, glm::vec2 p, glm::vec2 size, const Look& look) {
    const IconFrame f = Frame(size);
    const glm::vec2 c = f.at(0.5f, 0.4f);
    const float r = 0.24f * f.u;
    // The glass narrows into its neck.
    float glass = std::min(Circle(p, c, r),
                           Triangle(p, f.at(0.29f, 0.5f), f.at(0.71f, 0.5f), f.at(0.5f, 0.78f)));
    // Cuts off the triangle's tip where it is still 0.15 wide, just above the first of the two
    // bars below.
    glass = std::max(glass, p.y - f.at(0.0f, 0.68f).y);
    t.Fill(look.accent, glass);
    t.Fill(look.Blend(p.y, c.y - r, c.y + r), glass + 0.05f * f.u);
    float shine = Ellipse(p, f.at(0.42f, 0.32f), glm::vec2(0.07f, 0.05f) * f.u);
    t.Fill({1.0f, 1.0f, 1.0f, 0.7f}, shine);
    for (float y : {0.74f, 0.84f}) {
        t.Fill(look.accent, Box(p, f.at(0.5f, y), glm::vec2(0.13f, 0.035f) * f.u, 0.03f * f.u));
    }
}

}  // namespace

// Works from the members and the arguments and keeps nothing between calls. The switch has no
// default, so a new Shape needs a case here, and its name in the same position in the shape names
// the sprite file is read with.
void GameArt::Paint(Texel& t, glm::vec2 p, glm::vec2 size) const {
    const Look look{top_, bottom_, accent_, count_};
    switch (shape_) {
        case Shape::Coin: {
            const float r = std::min(size.x, size.y) * 0.5f - t.aa;
            PaintCoin(t, p, size * 0.5f, r, look);
            break;
        }
        case Shape::CoinStack:
            PaintCoinStack(t, p, size, look);
            break;
        case Shape::Gift:
            PaintGift(t, p, size, look);
            break;
        case Shape::Star: {
            const float r = std::min(size.x, size.y) * 0.5f;
            PaintStar(t, p, size * glm::vec2(0.5f, 0.53f), r * 0.9f, look.top, look.bottom,
                      look.accent);
            break;
        }
        case Shape::Rating:
            PaintRating(t, p, size, look);
            break;
        case Shape::Rays:
            PaintRays(t, p, size, look);
            break;
        case Shape::Glow:
            PaintGlow(t, p, size, look);
            break;
        case Shape::Close:
            PaintBadge(t, p, size, look, true);
            break;
        case Shape::Play:
            PaintBadge(t, p, size, look, false);
            break;
        case Shape::Video:
            PaintVideo(t, p, size, look);
            break;
        case Shape::Toggle:
            PaintToggle(t, p, size, look);
            break;
        case Shape::Badge:
            PaintCountBadge(t, p, size, look);
            break;
        case Shape::Restart:
            PaintRestart(t, p, size, look);
            break;
        case Shape::Undo:
            PaintUndo(t, p, size, look);
            break;
        case Shape::FlaskPlus:
            PaintFlaskPlus(t, p, size, look);
            break;
        case Shape::Bag:
            PaintBag(t, p, size, look);
            break;
        case Shape::Gear:
            PaintGear(t, p, size, look);
            break;
        case Shape::Bulb:
            PaintBulb(t, p, size, look);
            break;
    }
}
