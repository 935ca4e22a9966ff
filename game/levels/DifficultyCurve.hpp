#pragma once

#include "game/levels/BoardKind.hpp"

// What the generator aims at for each place in the catalogue: the board grows in steps of one
// colour (with two empty flasks) up to the 16 flasks of the largest board; within a step the
// levels get harder, easing off every tenth level; the choice grows wider towards the end; every
// seventh level from the 31st on is a breather, a smaller board; and now and then a late level
// has only one empty flask.
struct LevelPlan {
    BoardKind kind = BoardKind::Full;
    int colours = 0;
    // Flasks that start empty.
    int empty = 0;
    // Flasks beyond one a colour that start holding balls: the balls spread over `colours +
    // spread` flasks, some of them partly filled (PartlyFilled, Tight).
    int spread = 0;
    // Colours whose balls all start at the bottoms of flasks (Buried).
    int buried = 0;
    // Made by playing back from the sorted board a few moves, as the first tutorial levels are;
    // otherwise full flasks shuffled at random.
    bool scrambled = false;
    bool breather = false;
    // Where among the candidate boards to choose, from the easiest (0) to the hardest (1), and
    // among how many: more as the catalogue goes on, so its hardest levels are harder.
    double hardness = 0.0;
    int choices = 8;

    int flasks() const { return colours + spread + empty; }
};

namespace DifficultyCurve {

// The plan for level `number` (from 1).
LevelPlan Plan(int number);

}  // namespace DifficultyCurve
