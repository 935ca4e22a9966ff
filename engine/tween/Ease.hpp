#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The easing curves a tween can follow. Assets name them as "Linear", "OutQuad", "InOutBack"...
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Used by every tween that was given no ease of its own.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);
// The eased progress for a linear progress t in 0..1: exactly 0 at 0 and exactly 1 at 1, so a
// tween lands on its end value whatever its curve; in between Elastic and Back leave 0..1.
float EaseValue(Ease ease, float t);
// The curve without what goes past its end or back again: Elastic, Back and Bounce become Quad
// the same way round (In, Out or InOut); every other curve stays.
Ease WithoutOvershoot(Ease ease);

}  // namespace engine
