#pragma once
#include <vector>

#include "game/levels/Board.hpp"

class BallComponent;
class FlaskComponent;

// The level rules on the live board, the flasks and balls of the scene.
namespace LiveBoard {

// The move rule: may the lifted `ball` be dropped into `target`?
bool MayDrop(const BallComponent& ball, const FlaskComponent& target);

// The board as it stands, flasks in board order. A lifted ball is still its flask's top ball.
Board Of(const std::vector<FlaskComponent*>& flasks);

}  // namespace LiveBoard
