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
// Candidates to choose among at the start; seven times as many at the end.
constexpr int kFewestChoices = 8;
// From here every seventh level is a breather two steps smaller.
constexpr int kFirstBreather = 31;
constexpr int kBreatherEvery = 7;
// From here now and then a level has one empty flask only: few boards of more than eight colours
// with one empty flask can be won at all.
constexpr int kFirstSingleEmpty = 600;
constexpr int kSingleEmptyEvery = 50;
constexpr int kSingleEmptyColours = 8;
// Levels kept as they always were; the curve of kinds starts after them.
constexpr int kKeptLevels = 120;

int BreatherTurn(int number) {
    return (number / 7) % 3;
}

}  // namespace

namespace {

// The first 120 levels, as the catalogue has always had them: full boards growing a colour a
// step, with breathers and, late, a board with one empty flask.
LevelPlan KeptPlan(int number) {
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

// A board of `kind` with `colours` colours, its other flasks as the kind has them.
LevelPlan Shaped(BoardKind kind, int colours, int buried = 0) {
    LevelPlan plan;
    plan.kind = kind;
    plan.colours = colours;
    switch (kind) {
        case BoardKind::Full:
            plan.empty = 2;
            break;
        case BoardKind::OneSpare:
            plan.empty = 1;
            break;
        case BoardKind::ThreeSpare:
            plan.empty = 3;
            break;
        case BoardKind::Buried:
            plan.empty = 2;
            plan.buried = std::max(1, buried);
            break;
        case BoardKind::PartlyFilled:
            plan.empty = 1;
            plan.spread = 1;
            break;
        case BoardKind::Tight:
            plan.spread = 1;
            break;
    }
    return plan;
}

// Levels 121 to 300 bring the new kinds in one by one among full boards; from 301 each run of
// ten deals every kind, in sizes that take turns, so that no kind and size holds a window of
// the catalogue. The hardness rises over the catalogue and through each run of ten.
LevelPlan NewPlan(int number) {
    const double overall = std::clamp((number - kKeptLevels) / 1080.0, 0.0, 1.0);
    const int large = number <= 200 ? 12 : number <= 400 ? 13 : 14;
    const int round = number / 10;
    const int place = number % 10;
    LevelPlan plan;
    if (number <= 300) {
        // One new kind every few runs of ten, in the same place of the run.
        switch (place) {
            case 3:
                plan = number > 140 ? Shaped(BoardKind::PartlyFilled, large - 1)
                                    : Shaped(BoardKind::Full, large);
                break;
            case 5:
                plan = number > 170 ? Shaped(BoardKind::Buried, large - 1)
                                    : Shaped(BoardKind::Full, large - 1);
                break;
            case 6:
                plan = number > 230 ? Shaped(BoardKind::Tight, 6) : Shaped(BoardKind::Full, large);
                break;
            case 8:
                plan = number > 200 ? Shaped(BoardKind::ThreeSpare, large - 1)
                                    : Shaped(BoardKind::Full, large);
                break;
            case 9:
                plan =
                    number > 260 ? Shaped(BoardKind::OneSpare, 7) : Shaped(BoardKind::Full, large);
                break;
            default:
                plan = Shaped(BoardKind::Full, large - (place % 2));
                break;
        }
    } else {
        // The sizes turn with the run, so each kind shows two or three sizes in a window.
        const int turn = round % 3;
        const int buried = 1 + static_cast<int>(std::lround(2.0 * overall));
        switch (place) {
            case 0:
                plan = Shaped(BoardKind::Full, large - turn);
                break;
            case 1:
                plan = Shaped(BoardKind::PartlyFilled, 12 + turn);
                break;
            case 2:
                plan = Shaped(BoardKind::Buried, 14 - turn, buried);
                break;
            case 3:
                plan = Shaped(BoardKind::Tight, 6 + turn % 2 + (overall > 0.5 ? 1 : 0));
                break;
            case 4:
                // Room to spare makes few traps: in the second half the breathers keep it.
                plan = overall < 0.5 ? Shaped(BoardKind::ThreeSpare, 13 - turn)
                                     : Shaped(BoardKind::OneSpare, 8 - turn % 2);
                break;
            case 5:
                plan = Shaped(BoardKind::OneSpare, 7 + (turn == 2 ? 1 : 0));
                break;
            case 6:
                plan = Shaped(BoardKind::Full, 14 - (turn + 1) % 3);
                break;
            case 7:
                plan = Shaped(BoardKind::PartlyFilled, 14 - turn);
                break;
            case 8:
                plan = Shaped(BoardKind::Buried, 12 + turn, buried);
                break;
            default:
                plan = Shaped(BoardKind::Tight, 7 + (turn == 1 ? 1 : 0));
                break;
        }
    }
    const double wave = static_cast<double>(place) / 9.0;
    plan.hardness = std::clamp(0.5 + 0.45 * overall + (0.2 + 0.15 * overall) * wave, 0.0, 1.0);
    plan.choices = kFewestChoices + static_cast<int>(std::lround(6 * kFewestChoices * overall));
    if (number % kBreatherEvery == 0) {
        // An easy board with room to spare.
        plan = Shaped(BoardKind::ThreeSpare, 9 + BreatherTurn(number));
        plan.breather = true;
        plan.hardness = 0.1;
        plan.choices = kFewestChoices;
    }
    return plan;
}

}  // namespace

namespace DifficultyCurve {

LevelPlan Plan(int number) {
    return number <= kKeptLevels ? KeptPlan(number) : NewPlan(number);
}

}  // namespace DifficultyCurve
