/*
 * Checks the easing curves through ApplyEase, which turns progress from 0 to 1 into an eased
 * value. The tests look at the endpoints of the curves, values worked out by hand, the symmetry
 * inside each family, and the direction and range over fine samples. Two of them build Ease values
 * from integers, so they depend on the order in which the enum is declared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // InOutBounce is taken as the last value, so a curve declared after it would be skipped.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The tolerance rules out curves that only come close at the ends: a bare 2^(10(t - 1))
        // for InExpo would give about 0.001 here.
        EXPECT_NEAR(ApplyEase(ease, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(ApplyEase(ease, 1.f), 1.f, 1e-6f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An InOut value comes from the half it falls in: InOutQuad at 0.75 is 0.5 + 0.5 * Out(0.5) =
    // 0.5 + 0.375 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

// Each family's In, Out and InOut are one curve seen three ways: Out(t) = 1 - In(1 - t), and InOut is
// In squeezed into the first half and Out into the second.
TEST(EaseTest, FamiliesAreMirrorImages) {
    // Value 0 is left out and the rest are taken in threes: family 0 is 1, 2, 3 and family 9 is
    // 28, 29, 30.
    for (int family = 0; family < 10; ++family) {
        const auto in = static_cast<Ease>(1 + 3 * family);
        const auto out = static_cast<Ease>(2 + 3 * family);
        const auto inOut = static_cast<Ease>(3 + 3 * family);
        SCOPED_TRACE(family);
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            EXPECT_NEAR(ApplyEase(out, t), 1.f - ApplyEase(in, 1.f - t), 1e-4f);
            EXPECT_NEAR(ApplyEase(inOut, t), 1.f - ApplyEase(inOut, 1.f - t), 1e-4f);
        }
        // The samples above step over 0.5, the point where the two halves must meet.
        EXPECT_NEAR(ApplyEase(inOut, 0.5f), 0.5f, 1e-4f);
    }
}

TEST(EaseTest, SmoothCurvesOnlyRiseAndBackAndElasticOvershoot) {
    const Ease rising[] = {
        Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
        Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
        Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease ease : rising) {
        SCOPED_TRACE(static_cast<int>(ease));
        float previous = 0.f;
        for (int i = 1; i <= 100; ++i) {
            const float v = ApplyEase(ease, static_cast<float>(i) / 100.f);
            EXPECT_GE(v, previous - 1e-6f);
            EXPECT_LE(v, 1.f + 1e-6f);
            previous = v;
        }
    }
    auto extremes = [](Ease ease) {
        // Starting from 0 and 1 means a curve that stays inside the range returns exactly these,
        // and only an overshoot moves them.
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i <= 200; ++i) {
            const float v = ApplyEase(ease, static_cast<float>(i) / 200.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
    // Bounces stay inside the range.
    EXPECT_GE(extremes(Ease::OutBounce).first, 0.f);
    EXPECT_LE(extremes(Ease::OutBounce).second, 1.f);
}

}  // namespace
}  // namespace engine
