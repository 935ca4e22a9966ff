#pragma once

#include "game/levels/BoardKind.hpp"

// What the generator aims at for each place in the catalogue. The first 120 levels keep the plan
// they were made by: full boards growing a colour at a time with two empty flasks, harder within
// each step and each run of ten, every seventh level from the 31st a smaller breather. From 121
// the board changes in kind rather than only in size: the kinds of BoardKind come in one by one
// to level 300, and from there every run of ten deals them all, in sizes that take turns; every
// seventh level is a breather with room to spare; the hardness asked rises over the catalogue
// and through each run of ten, and the choice grows wider towards the end.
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
