#pragma once
#include <glm/vec4.hpp>

#include "engine/ui/SpriteDrawing.hpp"

// The game's own pictures, painted by code from a few colours (skins/sprites.json): coins,
// gifts, stars and ratings, the presents' rays and glow, the round badges, the simulated video's
// frame, switches and the HUD's icons.
class GameArt final : public engine::SpriteDrawing {
public:
    enum class Shape {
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
        Toggle,     // an on/off switch: a `top`/`bottom` track, an `accent` knob right when
                    // `count` is 1 (on), left when 0
        Badge,      // a round `top`/`bottom` badge with an `accent` rim, for a count
        // The HUD's icons, drawn in `accent` strokes with `top`/`bottom` fills:
        Restart,    // a circular arrow
        Undo,       // an arrow turning back to the left
        FlaskPlus,  // a flask with a plus beside it
        Bag,        // a shopping bag
        Gear,       // a cog wheel
        Bulb,       // a light bulb
    };

    GameArt(Shape shape, glm::vec4 top, glm::vec4 bottom, glm::vec4 accent, int count = 0)
        : shape_(shape), top_(top), bottom_(bottom), accent_(accent), count_(count) {}

    void Paint(engine::Texel& texel, glm::vec2 p, glm::vec2 size) const override;

private:
    Shape shape_;
    glm::vec4 top_;
    glm::vec4 bottom_;
    glm::vec4 accent_;
    int count_;  // lit stars of a rating
};
