/*
 * Measures the made sound effects as raw samples and checks how they are handed to the controller.
 * Measure reduces a clip to its peak, loudness, offset and largest step, and the first test holds
 * these against limits. The others cover the footstep loop's join, equal samples on repeated
 * making, the engine's random numbers and the controller's entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundController.h"
#include "content/Sounds.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace snowbridge::content {
namespace {

struct Shape {
    float peak = 0.f;
    float rms = 0.f;
    float mean = 0.f;
    // The loudest change from one sample to the next, which is what a click is.
    float jump = 0.f;
};

// Reads the clip in one pass. The mean and the rms divide by the sample count, so the clip must
// not be empty. A sample that is not finite is reported with its position but does not stop the
// pass.
Shape Measure(const engine::AudioClip& clip) {
    Shape s;
    double sum = 0.0;
    double squares = 0.0;
    const auto& x = clip.samples();
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_TRUE(std::isfinite(x[i])) << clip.name() << " at " << i;
        s.peak = std::max(s.peak, std::abs(x[i]));
        sum += x[i];
        squares += static_cast<double>(x[i]) * x[i];
        // Begins at the second sample, so the step from the end back to the start is not counted
        // here.
        if (i > 0) s.jump = std::max(s.jump, std::abs(x[i] - x[i - 1]));
    }
    s.mean = static_cast<float>(sum / static_cast<double>(x.size()));
    s.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(x.size())));
    return s;
}

TEST(SoundsTest, ClipsAreAudibleUnclippedAndOfSensibleLength) {
    const Sounds sounds = Sounds::Make();
    struct Case {
        const engine::AudioClipPtr& clip;
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {
        {sounds.hit, "hit", 0.1, 0.5},
        {sounds.win, "win", 0.4, 1.5},
        {sounds.hyu, "hyu", 0.2, 0.6},
        {sounds.footstep, "footstep", 0.4, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name(), c.name);
        EXPECT_EQ(c.clip->frequency(), 44100);
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        const Shape s = Measure(*c.clip);
        EXPECT_LE(s.peak, 0.95f) << "clear of clipping";
        EXPECT_GE(s.peak, 0.5f) << "loud enough to hear beside the others";
        EXPECT_GE(s.rms, 0.03f) << "not mostly silence";
        EXPECT_LT(std::abs(s.mean), 0.02f) << "no offset for the speaker to push";
        EXPECT_LT(s.jump, 0.5f) << "no click";
        const auto& x = c.clip->samples();
        // Playback starts from silence and ends in it, so a first or last sample far from zero
        // would itself be a click, one that the jump value does not see.
        EXPECT_LT(std::abs(x.front()), 0.01f);
        EXPECT_LT(std::abs(x.back()), 0.01f);
    }
}

TEST(SoundsTest, FootstepLoopJoinsWithoutASeam) {
    const Sounds sounds = Sounds::Make();
    const auto& x = sounds.footstep->samples();
    // The last and first few milliseconds, heard back to back when the loop comes round.
    const std::size_t edge = 441;
    float tail = 0.f;
    float head = 0.f;
    for (std::size_t i = 0; i < edge; ++i) {
        // The edge of 441 samples is 10 ms at 44100 Hz; the tail is read backwards from the last
        // sample.
        tail = std::max(tail, std::abs(x[x.size() - 1 - i]));
        head = std::max(head, std::abs(x[i]));
    }
    EXPECT_LT(tail, 0.02f);
    EXPECT_LT(head, 0.05f);
}

TEST(SoundsTest, TheSamplesAreTheSameOnEveryMaking) {
    const Sounds a = Sounds::Make();
    const Sounds b = Sounds::Make();
    EXPECT_EQ(a.hit->samples(), b.hit->samples());
    EXPECT_EQ(a.win->samples(), b.win->samples());
    EXPECT_EQ(a.hyu->samples(), b.hyu->samples());
    EXPECT_EQ(a.footstep->samples(), b.footstep->samples());
    // Guards the comparisons above, which would also hold if every effect had the same samples.
    EXPECT_NE(a.hit->samples(), a.hyu->samples());
}

TEST(SoundsTest, MakingThemLeavesTheGameRandomNumbersAlone) {
    engine::Engine engine{engine::testing::QuietConfig()};
    // Made after the engine, whose next number must still be the first one from a generator
    // constructed with 1.
    Sounds::Make();
    EXPECT_EQ(engine.random().NextU32(), engine::RandomGenerator(1).NextU32());
}

TEST(SoundsTest, SetUpGivesTheControllerItsEffects) {
    engine::Engine engine{engine::testing::QuietConfig()};
    auto& c = engine.scenes().activeScene().CreateGameObject("s").AddComponent<SoundController>();
    const Sounds& sounds = Sounds::Shared();
    sounds.SetUp(c);
    EXPECT_EQ(c.hit.Clip, sounds.hit);
    EXPECT_EQ(c.win.Clip, sounds.win);
    EXPECT_EQ(c.hyu.Clip, sounds.hyu);
    for (float v : {c.hit.Volume, c.win.Volume, c.hyu.Volume}) {
        EXPECT_GT(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_EQ(&Sounds::Shared(), &sounds);
}

}  // namespace
}  // namespace snowbridge::content
