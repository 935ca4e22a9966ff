#include "game/levels/DifficultyCurve.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A run of levels on one board size: up to `last`, `colours` colours and two empty flasks.
struct Step {
    int last;
    int colours;
};

// The first 120 follow the shipped catalogue's own steps, so a catalogue made afresh starts the
// way the game always has; the largest board has 16 flasks.
constexpr Step kSteps[] = {
    {1, 2},  {6, 3},   {12, 4},  {20, 5},   {30, 6},   {42, 7},    {54, 8},
    {66, 9}, {78, 10}, {92, 11}, {200, 12}, {400, 13}, {1200, 14},
};
constexpr int kEmpty = 2;
// Candidates to choose among at the start; twice as many at the end.
constexpr int kFewestChoices = 8;
// From here every seventh level is a breather two steps smaller.
constexpr int kFirstBreather = 31;
constexpr int kBreatherEvery = 7;
// From here now and then a level has one empty flask only: few boards of more than eight colours
// with one empty flask can be won at all.
constexpr int kFirstSingleEmpty = 600;
constexpr int kSingleEmptyEvery = 50;
constexpr int kSingleEmptyColours = 8;

}  // namespace

namespace DifficultyCurve {

LevelPlan Plan(int number) {
    const Step* step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [&](const Step& s) { return number <= s.last; });
    if (step == std::end(kSteps)) {
        --step;
    }
    const int first = step == std::begin(kSteps) ? 1 : std::prev(step)->last + 1;
    LevelPlan plan;
    plan.colours = step->colours;
    plan.empty = kEmpty;
    plan.scrambled = number <= 2;
    if (number == 1) {
        plan.empty = 1;  // the first: two colours in three flasks
    }
    // Harder through the step, and harder through each run of ten, easing at its start.
    const double through =
        step->last == first
            ? 1.0
            : std::min(1.0, static_cast<double>(number - first) / (step->last - first));
    const double wave = static_cast<double>(number % 10) / 9.0;
    plan.hardness = std::clamp(0.1 + 0.45 * through + 0.45 * wave, 0.0, 1.0);
    const double overall =
        std::min(1.0, static_cast<double>(number) / std::prev(std::end(kSteps))->last);
    plan.choices = kFewestChoices + static_cast<int>(std::lround(kFewestChoices * overall));

    if (number >= kFirstBreather && number % kBreatherEvery == 0) {
        plan.breather = true;
        plan.colours = std::max(3, plan.colours - 2);
        plan.hardness = 0.1;
    } else if (number >= kFirstSingleEmpty && number % kSingleEmptyEvery == kSingleEmptyEvery / 2) {
        plan.colours = kSingleEmptyColours;
        plan.empty = 1;
    }
    return plan;
}

}  // namespace DifficultyCurve
