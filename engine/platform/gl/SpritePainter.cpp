#include "engine/platform/gl/SpritePainter.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

namespace {

using Shape = Sprite::Shape;

constexpr float kPi = 3.14159265f;
const glm::vec4 kUnlitStar{0.36f, 0.39f, 0.48f, 0.9f};
const glm::vec4 kUnlitOutline{0.22f, 0.24f, 0.31f, 0.95f};

// One texel being painted: straight (not premultiplied) colour and coverage, composed layer over
// layer. Before anything covers it, it takes the colour of the first layer near it.
struct Texel {
    glm::vec3 rgb{0.0f};
    float alpha = 0.0f;
    bool tinted = false;
    float aa = 1.0f;  // native pixels per texel: the width of an anti-aliased edge

    void Over(glm::vec4 color, float coverage) {
        float a = color.a * std::clamp(coverage, 0.0f, 1.0f);
        if (!tinted) {
            rgb = glm::vec3(color);
            tinted = true;
        }
        if (a <= 0.0f) {
            return;
        }
        float out = a + alpha * (1.0f - a);
        rgb = (glm::vec3(color) * a + rgb * alpha * (1.0f - a)) / out;
        alpha = out;
    }
    // A shape given by its signed distance (negative inside).
    void Fill(glm::vec4 color, float distance) { Over(color, 0.5f - distance / aa); }
};

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
glm::vec4 Shade(glm::vec4 color, float factor) {
    return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // Scaled to a unit circle: close enough to a distance for edges this gentle.
    glm::vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}
// A five-pointed star pointing up (y down on the picture), `inner` the share of its inner
// corners' radius.
float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner) {
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    glm::vec2 q(std::abs(p.x - centre.x), centre.y - p.y);
    q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
    q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
    q.x = std::abs(q.x);
    q.y -= radius;
    glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.0f, radius);
    float side = q.y * ba.x - q.x * ba.y;
    return glm::length(q - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}
// A triangle pointing right, as the largest of its three edge distances.
float PlayTriangle(glm::vec2 p, glm::vec2 centre, float radius) {
    glm::vec2 q = p - centre;
    float d = -q.x - radius * 0.5f;
    for (float sign : {1.0f, -1.0f}) {
        glm::vec2 normal(std::cos(kPi / 3.0f), sign * std::sin(kPi / 3.0f));
        d = std::max(d, glm::dot(q, normal) - radius * 0.5f);
    }
    return d;
}

// A face blended top to bottom across [top, bottom] of the picture.
glm::vec4 Blend(const Sprite::Art& art, float y, float top, float bottom) {
    return Mix(art.top, art.bottom, (y - top) / std::max(bottom - top, 1.0f));
}

void PaintStar(Texel& t, glm::vec2 p, glm::vec2 centre, float radius, glm::vec4 face,
               glm::vec4 faceBottom, glm::vec4 outline) {
    float d = Star(p, centre, radius, 0.48f);
    const float rim = radius * 0.09f;
    t.Fill(outline, d - rim);
    t.Fill(Mix(face, faceBottom, (p.y - centre.y + radius) / (2.0f * radius)), d);
    // A soft shine on the upper half, inside the star.
    float shine =
        Ellipse(p, centre + glm::vec2(-0.15f, -0.35f) * radius, glm::vec2(0.42f, 0.22f) * radius);
    t.Over({1.0f, 1.0f, 1.0f, 0.35f}, std::min(0.5f - d / t.aa, -shine / (radius * 0.25f)));
}

void PaintCoin(Texel& t, glm::vec2 p, glm::vec2 centre, float radius, const Sprite::Art& art) {
    t.Fill(art.accent, Circle(p, centre, radius));
    t.Fill(Blend(art, p.y, centre.y - radius, centre.y + radius),
           Circle(p, centre, radius * 0.84f));
    float ring = std::abs(glm::length(p - centre) - radius * 0.66f) - radius * 0.035f;
    t.Fill(Shade(art.accent, 1.0f) * glm::vec4(1.0f, 1.0f, 1.0f, 0.7f), ring);
    t.Fill(Mix(art.accent, art.top, 0.25f), Star(p, centre, radius * 0.38f, 0.5f));
    float shine =
        Ellipse(p, centre + glm::vec2(-0.32f, -0.38f) * radius, glm::vec2(0.3f, 0.16f) * radius);
    t.Over({1.0f, 1.0f, 1.0f, 0.45f}, -shine / (radius * 0.12f));
}

// One coin seen from the side: its edge `thickness` below its face.
void PaintLyingCoin(Texel& t, glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float thickness,
                    const Sprite::Art& art) {
    glm::vec2 lower = centre + glm::vec2(0.0f, thickness);
    float edge = std::min(Ellipse(p, lower, radii),
                          Box(p, (centre + lower) * 0.5f, {radii.x, thickness * 0.5f}, 0.0f));
    t.Fill(Shade(art.accent, 0.85f), edge);
    t.Fill(Blend(art, p.y, centre.y - radii.y, centre.y + radii.y), Ellipse(p, centre, radii));
    t.Fill(art.accent * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f),
           std::abs(Ellipse(p, centre, radii * 0.72f)) - radii.y * 0.05f);
}

void PaintCoinStack(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
    const float unit = std::min(size.x, size.y);
    const glm::vec2 radii(unit * 0.2f, unit * 0.075f);
    const float thickness = unit * 0.055f;
    struct Column {
        float x;
        int coins;
    };
    const Column columns[] = {{0.30f, 4}, {0.70f, 5}, {0.50f, 7}};
    const float floor = size.y * 0.86f;
    for (const Column& column : columns) {
        for (int i = 0; i < column.coins; ++i) {
            glm::vec2 centre(size.x * column.x,
                             floor - thickness - static_cast<float>(i) * thickness * 1.1f);
            PaintLyingCoin(t, p, centre, radii, thickness, art);
        }
    }
    PaintCoin(t, p, {size.x * 0.5f + unit * 0.32f, size.y * 0.68f}, unit * 0.17f, art);
}

void PaintGift(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
    const float u = std::min(size.x, size.y);
    const glm::vec2 c = size * 0.5f;
    auto at = [&](float x, float y) { return c + glm::vec2(x, y) * u; };
    const glm::vec4 ribbon = art.accent;
    const glm::vec4 ribbonDark = Shade(art.accent, 0.78f);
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
    t.Fill(Shade(Blend(art, p.y, boxTop, boxBottom), 0.92f), box);
    t.Over({0.0f, 0.0f, 0.0f, 0.18f},
           std::min(0.5f - box / t.aa, (boxTop + 0.07f * u - p.y) / (0.03f * u)));
    t.Fill(ribbonDark, std::max(box, std::abs(p.x - c.x) - 0.065f * u));
    float lid = Box(p, at(0.0f, -0.16f), glm::vec2(0.39f, 0.075f) * u, u * 0.03f);
    t.Fill(Blend(art, p.y, boxTop - 0.12f * u, boxTop + 0.2f * u), lid);
    t.Fill(ribbon, std::max(lid, std::abs(p.x - c.x) - 0.075f * u));
    float shine = Box(p, at(-0.22f, -0.185f), glm::vec2(0.1f, 0.018f) * u, u * 0.018f);
    t.Fill({1.0f, 1.0f, 1.0f, 0.35f}, shine);
}

void PaintRating(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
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
        bool on = lit[i] <= art.count;
        PaintStar(t, p, centre, places[i].radius * u, on ? art.top : kUnlitStar,
                  on ? art.bottom : kUnlitStar, on ? art.accent : kUnlitOutline);
    }
}

void PaintBadge(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art, bool cross) {
    const float r = std::min(size.x, size.y) * 0.5f;
    const glm::vec2 c = size * 0.5f;
    t.Fill(Shade(art.bottom, 0.7f), Circle(p, c, r - t.aa));
    t.Fill(Blend(art, p.y, c.y - r, c.y + r), Circle(p, c, r * 0.9f));
    if (cross) {
        const float arm = r * 0.36f;
        float d =
            std::min(Segment(p, c - arm, c + arm, r * 0.09f),
                     Segment(p, c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), r * 0.09f));
        t.Fill(art.accent, d);
    } else {
        t.Fill(art.accent, PlayTriangle(p, c + glm::vec2(r * 0.08f, 0.0f), r * 0.42f) + r * 0.02f);
    }
}

void PaintRays(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
    glm::vec2 q = p - size * 0.5f;
    float distance = glm::length(q) / (std::min(size.x, size.y) * 0.5f);
    float angle = std::atan2(q.y, q.x);
    float wave = 0.5f + 0.5f * std::cos(angle * 12.0f);
    float ray = std::clamp((wave - 0.45f) / 0.35f, 0.0f, 1.0f);
    float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
    t.Over(art.accent, ray * fade * fade * std::clamp(distance * 4.0f, 0.0f, 1.0f));
}

void PaintGlow(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
    float distance = glm::length(p - size * 0.5f) / (std::min(size.x, size.y) * 0.5f);
    float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
    t.Over(art.accent, fade * fade);
}

void PaintVideo(Texel& t, glm::vec2 p, glm::vec2 size, const Sprite::Art& art) {
    float along = (p.x + p.y * 0.6f) / (size.x + size.y * 0.6f);
    float band = 0.5f + 0.5f * std::sin(along * kPi * 5.0f);
    glm::vec4 color = Mix(art.top, art.bottom, band);
    glm::vec2 q = (p - size * 0.5f) / size;
    float vignette = 1.0f - 0.6f * std::min(glm::dot(q, q) * 2.5f, 1.0f);
    t.Over(Shade(color, vignette), 1.0f);
    const float u = std::min(size.x, size.y);
    t.Fill({1.0f, 1.0f, 1.0f, 0.22f}, Circle(p, size * 0.5f, u * 0.16f));
    t.Fill({1.0f, 1.0f, 1.0f, 0.55f},
           PlayTriangle(p, size * 0.5f + glm::vec2(u * 0.015f, 0.0f), u * 0.075f));
}

void PaintTexel(Texel& t, glm::vec2 p, const Sprite& sprite) {
    const Sprite::Art& art = sprite.art;
    const glm::vec2 size = sprite.size;
    switch (art.shape) {
        case Shape::None:
            break;
        case Shape::Gradient:
            t.Over(Blend(art, p.y, 0.0f, size.y), 1.0f);
            break;
        case Shape::Panel: {
            // The corners and border are cut where the panel is drawn, at its drawn size; the
            // texture is its face: the blend with a soft gloss across the upper half.
            t.Over(Blend(art, p.y, 0.0f, size.y), 1.0f);
            float gloss = std::clamp(1.0f - p.y / (size.y * 0.5f), 0.0f, 1.0f);
            t.Over({1.0f, 1.0f, 1.0f, 0.14f}, gloss);
            break;
        }
        case Shape::Coin: {
            const float r = std::min(size.x, size.y) * 0.5f - t.aa;
            PaintCoin(t, p, size * 0.5f, r, art);
            break;
        }
        case Shape::CoinStack:
            PaintCoinStack(t, p, size, art);
            break;
        case Shape::Gift:
            PaintGift(t, p, size, art);
            break;
        case Shape::Star: {
            const float r = std::min(size.x, size.y) * 0.5f;
            PaintStar(t, p, size * glm::vec2(0.5f, 0.53f), r * 0.9f, art.top, art.bottom,
                      art.accent);
            break;
        }
        case Shape::Rating:
            PaintRating(t, p, size, art);
            break;
        case Shape::Rays:
            PaintRays(t, p, size, art);
            break;
        case Shape::Glow:
            PaintGlow(t, p, size, art);
            break;
        case Shape::Close:
            PaintBadge(t, p, size, art, true);
            break;
        case Shape::Play:
            PaintBadge(t, p, size, art, false);
            break;
        case Shape::Video:
            PaintVideo(t, p, size, art);
            break;
    }
}

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpritePainter::Picture SpritePainter::Paint(const Sprite& sprite) {
    Picture picture;
    if (sprite.art.shape == Shape::None || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f) {
        return picture;
    }
    // Blends only change from top to bottom: one column is enough.
    const bool column = sprite.art.shape == Shape::Gradient || sprite.art.shape == Shape::Panel;
    const float scale =
        std::min(1.0f, static_cast<float>(kMaxSide) / std::max(sprite.size.x, sprite.size.y));
    picture.width = column ? 1 : std::max(1, static_cast<int>(std::lround(sprite.size.x * scale)));
    picture.height = std::max(1, static_cast<int>(std::lround(sprite.size.y * scale)));
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                        4);
    const glm::vec2 step = sprite.size / glm::vec2(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Texel texel;
            texel.aa = std::max(step.x * (column ? 0.0f : 1.0f), step.y);
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) * step;
            PaintTexel(texel, p, sprite);
            uint8_t* out =
                &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                               static_cast<size_t>(x)) *
                              4];
            out[0] = Byte(texel.rgb.r);
            out[1] = Byte(texel.rgb.g);
            out[2] = Byte(texel.rgb.b);
            out[3] = Byte(texel.alpha);
        }
    }
    return picture;
}

}  // namespace engine
