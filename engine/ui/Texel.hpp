#pragma once
#include <algorithm>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One texel of a picture being painted by code: straight (not premultiplied) colour and
// coverage, composed layer over layer. Before anything covers it, it takes the colour of the
// first layer near it, so filtering never darkens an outline.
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

}  // namespace engine
