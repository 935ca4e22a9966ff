/*
 * Evaluates easing curves through tweeny's easing functions and translates between curves and
 * their names with a single table. Progress is clamped before a curve is looked up, so the library
 * is asked only about the stretch between the two ends. A curve is listed both in the name table
 * and in the evaluation switch, and the two must be kept in step when one is added.
 */
#include "engine/tween/Ease.hpp"

#include <array>

#include <tweeny/easing.h>

namespace engine {

namespace {

// The first argument serves only to deduce Curve, whose static run does the work. Running from 0
// to 1 makes the result the eased fraction itself, which a caller can scale to any range.
template <class Curve>
float Run(Curve, float t) {
    return Curve::run(t, 0.0f, 1.0f);
}

// The names view string literals, so a view handed out by EaseName stays valid for the whole run.
struct Entry {
    Ease ease;
    std::string_view name;
};

// The array's size is deduced from its rows. A curve without a row would still compile, but could
// not be found by name and would be reported as "Linear".
constexpr std::array kNames = {
    Entry{Ease::Linear, "Linear"},
    Entry{Ease::InSine, "InSine"},
    Entry{Ease::OutSine, "OutSine"},
    Entry{Ease::InOutSine, "InOutSine"},
    Entry{Ease::InQuad, "InQuad"},
    Entry{Ease::OutQuad, "OutQuad"},
    Entry{Ease::InOutQuad, "InOutQuad"},
    Entry{Ease::InCubic, "InCubic"},
    Entry{Ease::OutCubic, "OutCubic"},
    Entry{Ease::InOutCubic, "InOutCubic"},
    Entry{Ease::InQuart, "InQuart"},
    Entry{Ease::OutQuart, "OutQuart"},
    Entry{Ease::InOutQuart, "InOutQuart"},
    Entry{Ease::InQuint, "InQuint"},
    Entry{Ease::OutQuint, "OutQuint"},
    Entry{Ease::InOutQuint, "InOutQuint"},
    Entry{Ease::InExpo, "InExpo"},
    Entry{Ease::OutExpo, "OutExpo"},
    Entry{Ease::InOutExpo, "InOutExpo"},
    Entry{Ease::InCirc, "InCirc"},
    Entry{Ease::OutCirc, "OutCirc"},
    Entry{Ease::InOutCirc, "InOutCirc"},
    Entry{Ease::InElastic, "InElastic"},
    Entry{Ease::OutElastic, "OutElastic"},
    Entry{Ease::InOutElastic, "InOutElastic"},
    Entry{Ease::InBack, "InBack"},
    Entry{Ease::OutBack, "OutBack"},
    Entry{Ease::InOutBack, "InOutBack"},
    Entry{Ease::InBounce, "InBounce"},
    Entry{Ease::OutBounce, "OutBounce"},
    Entry{Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

// The match is exact, case included: "OutQuad" is found, while "outquad" or an empty name gives
// nullopt, which a caller can tell apart from a real Linear.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Entry& entry : kNames) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const Entry& entry : kNames) {
        if (entry.ease == ease) {
            return entry.name;
        }
    }
    // Reached only by a value that has no row, such as an integer cast to Ease; EaseValue falls
    // back to linear progress for such a value too.
    return "Linear";
}

float EaseValue(Ease ease, float t) {
    // The ends are answered without the curve, so rounding in its formula cannot leave a tween
    // just short of its target. Progress outside the range is held: -0.2 gives 0 and 1.3 gives 1.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    using E = tweeny::easing;
    // In curves start slowly and Out curves end slowly: at t = 0.5 InQuad gives 0.25 and OutQuad
    // 0.75.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
    }
    return t;
}

// The replacements are themselves left unchanged by this function, so applying it twice gives the
// same curve as applying it once.
Ease WithoutOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::InBack:
        case Ease::InBounce:
            return Ease::InQuad;
        case Ease::OutElastic:
        case Ease::OutBack:
        case Ease::OutBounce:
            return Ease::OutQuad;
        case Ease::InOutElastic:
        case Ease::InOutBack:
        case Ease::InOutBounce:
            return Ease::InOutQuad;
        // A newly added curve lands here and is kept as it is, so one that overshoots or turns
        // back needs a case above.
        default:
            return ease;
    }
}

}  // namespace engine
