#pragma once
// Ease curves of the tween library. Each takes the tween's progress t in [0, 1] and returns the eased
// progress; a tween's value is lerp(start, end, ApplyEase(ease, t)). Every curve maps 0 to 0 and 1 to
// 1; Back and Elastic overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is set, as is usual for tween libraries.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float ApplyEase(Ease ease, float t);

}  // namespace engine
