/*
 * Turns a tween's linear progress into eased progress through stateless curve functions. ApplyEase
 * uses the enum value as an index into a constant table of function pointers, and a compile-time
 * check keeps table and enum in the same order. A new curve therefore needs its function, its
 * enumerator and a table entry at the matching position. Inputs are expected in [0, 1] and are not
 * clamped on the way in.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves each side's output, so it needs a larger constant to keep an overshoot of about
// 0.1.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
    return t;
}

float InSine(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2.f);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.f) / 2.f;
}

float InPow(float t, float n) {
    return std::pow(t, n);
}
// InPow mirrored: 1 - InPow(1 - t). The other Out curves are related to their In curves in the
// same way.
float OutPow(float t, float n) {
    return 1.f - std::pow(1.f - t, n);
}
float InOutPow(float t, float n) {
    return t < 0.5f ? std::pow(2.f, n - 1.f) * std::pow(t, n) : 1.f - std::pow(-2.f * t + 2.f, n) / 2.f;
}

float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    // Equals 1 - (1 - t)^2 without calling pow; t = 0.5 gives 0.75.
    return t * (2.f - t);
}
float InOutQuad(float t) {
    return InOutPow(t, 2.f);
}
float InCubic(float t) {
    return InPow(t, 3.f);
}
float OutCubic(float t) {
    return OutPow(t, 3.f);
}
float InOutCubic(float t) {
    return InOutPow(t, 3.f);
}
float InQuart(float t) {
    return InPow(t, 4.f);
}
float OutQuart(float t) {
    return OutPow(t, 4.f);
}
float InOutQuart(float t) {
    return InOutPow(t, 4.f);
}
float InQuint(float t) {
    return InPow(t, 5.f);
}
float OutQuint(float t) {
    return OutPow(t, 5.f);
}
float InOutQuint(float t) {
    return InOutPow(t, 5.f);
}

// The exponential curves are pinned at the ends, where the formula only comes close.
float InExpo(float t) {
    // Unpinned, t = 0 would give 2^-10, about 0.001, and the tween would start with a small jump.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
}
float OutExpo(float t) {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}
float InOutExpo(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
}

float InCirc(float t) {
    // The max keeps a t rounded slightly above 1 from making the root NaN.
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                    : (std::sqrt(std::max(0.f, 1.f - std::pow(-2.f * t + 2.f, 2.f))) + 1.f) / 2.f;
}

float InBack(float t) {
    return (kBack + 1.f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    // u runs from -1 to 0, which makes this 1 - InBack(1 - t).
    float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
               : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) /
                     2.f;
}

float InElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // A sine with a period of 0.3 in t under a growing exponential. The phase puts t = 1 at -pi/2,
    // where the sine is -1 and the result is 1; at t = 0 the formula only comes near 0, hence the
    // early return.
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
}
float OutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
}
float InOutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Gives a period of 0.225 in t. At t = 0.5 the angle is -1.125 * c = -pi/2, so both halves
    // meet at 0.5.
    constexpr float c = 2.f * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                    : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point and raised so that it
// touches 1 where it meets the next. With n = d * d, the first reaches 1 at t = 1/d; the second
// spans 0.5/d either side of its low point, adding 0.25 to 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
}

using EaseFn = float (*)(float);

// The kind serves only the compile-time order check; lookup goes by position.
struct EaseEntry {
    Ease kind;
    EaseFn fn;
};

// Indexed by Ease.
constexpr std::array<EaseEntry, 31> kEases{{
    {Ease::Linear, Linear},           {Ease::InSine, InSine},
    {Ease::OutSine, OutSine},         {Ease::InOutSine, InOutSine},
    {Ease::InQuad, InQuad},           {Ease::OutQuad, OutQuad},
    {Ease::InOutQuad, InOutQuad},     {Ease::InCubic, InCubic},
    {Ease::OutCubic, OutCubic},       {Ease::InOutCubic, InOutCubic},
    {Ease::InQuart, InQuart},         {Ease::OutQuart, OutQuart},
    {Ease::InOutQuart, InOutQuart},   {Ease::InQuint, InQuint},
    {Ease::OutQuint, OutQuint},       {Ease::InOutQuint, InOutQuint},
    {Ease::InExpo, InExpo},           {Ease::OutExpo, OutExpo},
    {Ease::InOutExpo, InOutExpo},     {Ease::InCirc, InCirc},
    {Ease::OutCirc, OutCirc},         {Ease::InOutCirc, InOutCirc},
    {Ease::InBack, InBack},           {Ease::OutBack, OutBack},
    {Ease::InOutBack, InOutBack},     {Ease::InElastic, InElastic},
    {Ease::OutElastic, OutElastic},   {Ease::InOutElastic, InOutElastic},
    {Ease::InBounce, InBounce},       {Ease::OutBounce, OutBounce},
    {Ease::InOutBounce, InOutBounce},
}};

constexpr bool TableInEnumOrder() {
    for (std::size_t i = 0; i < kEases.size(); ++i)
        if (static_cast<std::size_t>(kEases[i].kind) != i) return false;
    // InOutBounce has to stay the last enumerator, since its value stands for the number of
    // curves.
    return kEases.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1;
}
static_assert(TableInEnumOrder(), "the ease table must list every Ease in enum order");

}  // namespace

float ApplyEase(Ease ease, float t) {
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the enum, possible through a cast, falls back to linear progress.
    if (index >= kEases.size()) return t;
    return kEases[index].fn(t);
}

}  // namespace engine
