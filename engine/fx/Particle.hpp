#pragma once
#include <glm/glm.hpp>

namespace engine {

// One live particle. The renderer draws it as a small quad facing the camera: centred on
// `position` (world space), `size` wide and high (world units), turned by `rotation` radians in
// its own plane, tinted by `color` (its alpha fades out). The other fields drive the simulation.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec2 size{0.0f};
    float rotation = 0.0f;
    glm::vec4 color{1.0f};

    glm::vec3 velocity{0.0f};
    glm::vec2 baseSize{0.0f};
    float spin = 0.0f;
    float baseAlpha = 1.0f;
    // A paper flake tumbling: its drawn height follows |cos(flutter)|.
    float flutter = 0.0f;
    float flutterSpeed = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace engine
