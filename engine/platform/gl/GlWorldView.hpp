#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Everything one camera's picture is drawn from, recorded before anything is drawn: plain
// values only (matrices, colours, GL names), so that two recordings compare byte for byte. A
// view that records the same as last frame draws the same picture, and need not be drawn again.
struct GlWorldView {
    // Towards the key light, in view space: above, to the left and in front of the viewer. Every
    // world shader lights from it, so every camera shows balls with their highlight in one place.
    static inline const glm::vec3 kKeyLight = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.55f));

    struct Settings {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec4 background{0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};  // the world's up, in view space
        float pixel = 0.0f;              // see kTracedInstance's uPixel
        uint32_t orthographic = 0;
        uint32_t clearColor = 0;
    };
    // A sprite: a backdrop (drawn over the whole view with no projection) or one in the world.
    struct Sprite {
        glm::mat4 modelView{1.0f};
        glm::vec4 color{1.0f};
        uint32_t texture = 0;
    };
    // A mesh drawn as triangles, with its material's values.
    struct Mesh {
        glm::mat4 modelView{1.0f};
        glm::vec4 color{1.0f};
        glm::vec4 material{0.0f};  // glossiness, metallic, reflection, saturation
        uint32_t shader = 0;
        uint32_t mesh = 0;
        uint32_t texture = 0;
        uint32_t firstShadow = 0;
        uint32_t shadows = 0;
    };
    // A ball, glass part or flask bottom traced per pixel (see GlShaders' kTracedInstance).
    struct Traced {
        glm::vec4 modelView[3];
        glm::vec4 toLocal[3];
        glm::vec4 color{1.0f};
        glm::vec4 material{0.0f};
    };
    // Consecutive balls that share a texture.
    struct Batch {
        uint32_t texture = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    // The shadows of a few casters close together on a board, laid as one polygon: where a
    // flask stands, its bottom's and its balls' shadows fall on much the same pixels.
    struct Shadow {
        static constexpr int kCasters = 6;
        glm::vec4 middle{0.0f};  // xy: on the board (its own x and z), zw: how far they reach
        float casters = 0.0f;    // how many of `caster` are used
        std::array<glm::vec4, kCasters> caster{};  // xyz: centre in view space, w: radius
    };
    // A piece of confetti, facing the camera.
    struct ConfettiPiece {
        glm::vec4 centreAndTurn{0.0f};
        glm::vec4 size{0.0f};
        glm::vec4 color{1.0f};
    };

    Settings settings;
    std::vector<Sprite> backdrops;
    std::vector<Mesh> opaque;
    std::vector<Mesh> transparent;  // farthest first
    std::vector<Traced> balls;      // farthest first within their batches
    std::vector<Batch> ballBatches;
    std::vector<Traced> glass;  // farthest first, each shape's far side before its near side
    std::vector<Shadow> shadows;
    std::vector<Sprite> sprites;  // by sorting order
    std::vector<ConfettiPiece> confetti;

    // Empties every list and keeps their storage.
    void Clear();
    bool SameAs(const GlWorldView& other) const;
};

}  // namespace engine
