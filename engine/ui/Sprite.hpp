#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

// A picture asset: a rectangle of a texture with its size in pixels. Assets live for the whole
// run and are referred to by plain pointers.
//
// A sprite without a texture may describe a picture the renderer draws itself, once, from its
// art: the interface's panels, icons and badges need no image files that way.
struct Sprite {
    enum class Shape {
        None,       // no art: the renderer's gradient source, else plain white
        Gradient,   // a vertical blend, top to bottom, filling the rectangle
        Panel,      // a gradient tile with rounded corners (`radius`) and an `accent` border
        Coin,       // a gold coin: `top`/`bottom` its face, `accent` its rim and mark
        CoinStack,  // a small pile of coins, coloured like a coin
        Gift,       // a wrapped box: `top`/`bottom` the paper, `accent` ribbon and bow
        Star,       // one five-pointed star with an `accent` outline
        Rating,     // three stars in an arc, `count` of them lit, the rest greyed
        Rays,       // a sunburst of soft `accent` rays fading outwards
        Glow,       // a soft round glow of `accent`
        Close,      // a round `top`/`bottom` badge with an `accent` cross
        Play,       // a round `top`/`bottom` badge with an `accent` play triangle
        Video,      // a full-frame stand-in for a video: diagonal bands of `top`/`bottom`
    };
    struct Art {
        Shape shape = Shape::None;
        glm::vec4 top{1.0f};
        glm::vec4 bottom{1.0f};
        glm::vec4 accent{1.0f};
        float radius = 0.0f;  // corner radius of a panel, in native pixels
        float border = 0.0f;  // width of a panel's accent border, in native pixels
        int count = 0;        // lit stars of a rating
    };

    std::string name;
    glm::vec2 size{0.0f};  // native size in pixels
    const Texture* texture = nullptr;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    Art art;
};

}  // namespace engine
