#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class SpriteDrawing;
class Texture;

// A picture asset: a rectangle of a texture with its size in pixels. Assets live for the whole
// run and are referred to by plain pointers.
//
// A sprite without a texture may describe a picture the renderer makes itself, once: a gradient,
// a panel, or a drawing the game paints by code (its coins, gifts and badges), so the interface
// needs no image files.
struct Sprite {
    enum class Shape {
        None,      // no art: the renderer's gradient source, else plain white
        Gradient,  // a vertical blend, top to bottom, filling the rectangle
        Panel,     // a gradient tile with rounded corners (`radius`) and an `accent` border
        Drawn,     // `drawing`, drawn as its own shape (no tile behind it)
    };
    struct Art {
        Shape shape = Shape::None;
        glm::vec4 top{1.0f};
        glm::vec4 bottom{1.0f};
        glm::vec4 accent{1.0f};
        float radius = 0.0f;  // corner radius of a panel, in native pixels
        float border = 0.0f;  // width of a panel's accent border, in native pixels
        std::shared_ptr<const SpriteDrawing> drawing;
    };

    std::string name;
    glm::vec2 size{0.0f};  // native size in pixels
    const Texture* texture = nullptr;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    Art art;
};

}  // namespace engine
