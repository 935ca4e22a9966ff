#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

// A picture asset: a rectangle of a texture with its size in pixels. Assets live for the whole
// run and are referred to by plain pointers.
struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};  // native size in pixels
    const Texture* texture = nullptr;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
};

}  // namespace engine
