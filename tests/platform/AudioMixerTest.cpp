/*
 * Checks the mixer that adds playing voices into one signal, and the SDL output that feeds it to a
 * device. The mixer tests are exact: they start voices, send commands and pull a chosen number of
 * samples, and the pull is what moves time on. The output tests run against SDL's dummy driver,
 * whose thread pulls in real time, so they wait with a limit and look at voice counts, not
 * samples. The order of commands and pulls matters throughout, because a command sent before a
 * voice was first pulled acts at once, while a later one fades in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "platform/AudioMixer.h"
#include "platform/SdlAudioOutput.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Length of the fade that follows a command to a sounding voice. After this many samples the new
// level is reached, which is why many checks below begin at index kGlide.
constexpr int kGlide = AudioMixer::kGlideSamples;

AudioClipPtr Clip(std::vector<float> samples, const char* name = "clip") {
    return AudioClip::Make(name, std::move(samples));
}
// A level clip: any change in the output then comes from the mixer's gain and not from the sound
// itself.
AudioClipPtr Constant(float level, std::size_t count) {
    return Clip(std::vector<float>(count, level), "constant");
}
// Sample i is i / count / 2: every place in the clip can be told from every other, and all lie below the
// limiter's knee.
AudioClipPtr Ramp(std::size_t count) {
    std::vector<float> s(count);
    // For a count of 1000, sample 300 is 0.15.
    for (std::size_t i = 0; i < count; ++i) s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(count);
    return Clip(std::move(s), "ramp");
}

// Builds the start command. The id is picked by the test and is what later commands use to name
// the voice.
AudioVoice Voice(std::uint64_t id, AudioClipPtr clip, float volume = 1.f, bool loop = false) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    return v;
}

class AudioMixerTest : public ::testing::Test {
  protected:
    // Mono samples, `frames` of them.
    std::vector<float> Pull(std::size_t frames) {
        // Filled with 7, a value no mix gives, so samples that Mix failed to write would show up
        // where silence is expected.
        std::vector<float> out(frames, 7.f);
        mixer.Mix(out, 1);
        return out;
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, OneShotPlaysItsSamplesAtItsVolumeThenEnds) {
    const AudioClipPtr clip = Clip({0.2f, -0.4f, 0.6f, -0.8f});
    mixer.Start(Voice(1, clip, 0.5f));
    // Two samples more than the clip has: 0.2 * 0.5 = 0.1 and so on for four samples, then
    // silence, and the voice is dropped within the same pull.
    const std::vector<float> out = Pull(6);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.f, 0.f}));
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(Pull(3), std::vector<float>(3, 0.f));
}

// The voice must go in the pull that plays its last sample. If it waited for the next one, it
// would be counted as playing with nothing left to play.
TEST_F(AudioMixerTest, OneShotEndingExactlyAtTheBufferEndIsGoneAfterThatPull) {
    mixer.Start(Voice(1, Constant(0.25f, 8)));
    EXPECT_EQ(Pull(8), std::vector<float>(8, 0.25f));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioMixerTest, LoopWrapsWithoutASeamWhateverTheBufferSizes) {
    // Each row adds up to 13 samples, four rounds of the clip and one sample more, cut so that the
    // wrap falls inside a buffer in some rows and on its edge in others.
    const std::vector<std::vector<std::size_t>> pieces = {{13}, {1, 1, 1, 10}, {4, 3, 5, 1}, {2, 11}};
    for (const auto& sizes : pieces) {
        AudioMixer m;
        m.Start(Voice(1, Clip({0.1f, 0.2f, 0.3f}), 1.f, true));
        std::vector<float> all;
        for (std::size_t n : sizes) {
            std::vector<float> out(n);
            m.Mix(out, 1);
            all.insert(all.end(), out.begin(), out.end());
        }
        ASSERT_EQ(all.size(), 13u);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_FLOAT_EQ(all[i], 0.1f * static_cast<float>(i % 3 + 1))
                << "sample " << i << ", piece 0 of size " << sizes[0];
        EXPECT_EQ(m.voiceCount(), 1);
    }
}

TEST_F(AudioMixerTest, VolumeChangeGlidesWithoutAJumpThenHolds) {
    mixer.Start(Voice(1, Constant(0.5f, 100), 1.f, true));
    // The voice has to be sounding before the change, otherwise the new volume would take hold at
    // once and there would be no glide.
    Pull(10);
    mixer.SetVolume(1, 0.2f, false);
    // Two glides long: the first half holds the fall from 0.5 to 0.1, the second shows that it
    // stays there.
    const std::vector<float> out = Pull(2 * kGlide);
    // An even fall from 0.5 to 0.1 takes 0.4 / kGlide per sample, so this limit leaves some room;
    // the small extra is for rounding.
    const float largestStep = 0.5f / static_cast<float>(kGlide) + 1e-6f;
    float previous = 0.5f;
    for (int i = 0; i < 2 * kGlide; ++i) {
        EXPECT_LE(out[i], previous + 1e-6f) << i;
        EXPECT_LE(previous - out[i], largestStep) << i;
        previous = out[i];
    }
    // The first sample is still clearly above the target, so the change did not jump.
    EXPECT_GT(out[0], 0.1f + 0.01f);
    EXPECT_FLOAT_EQ(out[kGlide], 0.1f);
    EXPECT_FLOAT_EQ(out.back(), 0.1f);
}

TEST_F(AudioMixerTest, CommandsBeforeTheFirstPullTakeHoldAtOnce) {
    mixer.Start(Voice(1, Constant(0.5f, 100), 1.f, true));
    mixer.SetVolume(1, 0.4f, false);
    mixer.Start(Voice(2, Constant(0.5f, 100), 1.f, true));
    mixer.Stop(2);
    mixer.Start(Voice(3, Constant(0.5f, 100), 1.f, true));
    mixer.SetPaused(3, true);
    // What sounds is voice 1 alone, at 0.5 * 0.4 = 0.2 from the first sample. Voice 2 was stopped
    // before it was heard and leaves nothing behind, and voice 3 is silent but still counted.
    EXPECT_EQ(Pull(5), std::vector<float>(5, 0.2f));
    EXPECT_EQ(mixer.voiceCount(), 2);  // The paused one waits.
}

// Mute sets the gain to nothing but lets the position run on, unlike a pause, which holds it.
TEST_F(AudioMixerTest, MuteSilencesButTheVoiceKeepsItsPlaceInTime) {
    const std::size_t length = 1000;
    const AudioClipPtr ramp = Ramp(length);
    AudioVoice v = Voice(1, ramp, 1.f, true);
    v.muted = true;
    mixer.Start(v);
    EXPECT_EQ(Pull(300), std::vector<float>(300, 0.f));
    mixer.SetVolume(1, 1.f, false);
    const std::vector<float> out = Pull(1500);
    // Unmuting glides up from silence, so the second sample lies between 0 and its full value of
    // 0.1505.
    EXPECT_GT(out[1], 0.f);
    EXPECT_LT(out[1], ramp->samples()[301]);
    // The 300 muted samples count as played. Past the end the loop wraps: i = 800 reads sample
    // 1100 % 1000 = 100.
    for (std::size_t i = kGlide; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], ramp->samples()[(300 + i) % length]) << i;

    // The mute flag wins over the volume of 0.7. One glide is let pass before silence is expected,
    // and the voice stays in the mixer.
    mixer.SetVolume(1, 0.7f, true);
    Pull(kGlide);
    EXPECT_EQ(Pull(50), std::vector<float>(50, 0.f));
    EXPECT_EQ(mixer.voiceCount(), 1);
}

// The clip goes on playing during the fade-out, so the place that is held is the one where the
// fade ended, not the one where the pause was asked for.
TEST_F(AudioMixerTest, PauseFadesOutHoldsThePlaceAndResumesFromIt) {
    const std::size_t length = 1000;
    const AudioClipPtr ramp = Ramp(length);
    mixer.Start(Voice(1, ramp, 1.f, false));
    Pull(100);
    mixer.SetPaused(1, true);
    const std::vector<float> fading = Pull(kGlide);
    EXPECT_GT(fading[0], 0.f);
    EXPECT_EQ(Pull(5000), std::vector<float>(5000, 0.f));  // Longer than the clip: it must not run out.
    EXPECT_EQ(mixer.voiceCount(), 1);

    mixer.SetPaused(1, false);
    const std::vector<float> out = Pull(length);
    // It goes on from where the fade left it: 100 played, then the glide's worth while fading.
    const std::size_t resumeAt = 100 + kGlide;
    // The first kGlide samples are left out because they are still fading in. The upper bound is
    // the number of samples left in the clip after resumeAt.
    for (std::size_t i = kGlide; i < length - resumeAt; ++i)
        ASSERT_FLOAT_EQ(out[i], ramp->samples()[resumeAt + i]) << i;
    // The first sample after the clip's end: the voice runs out here and is removed in the same
    // pull.
    EXPECT_EQ(out[length - resumeAt], 0.f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioMixerTest, StopFadesOutAndRemovesOnlyThatVoice) {
    mixer.Start(Voice(1, Constant(0.3f, 50), 1.f, true));
    mixer.Start(Voice(2, Constant(0.2f, 50), 1.f, true));
    Pull(10);
    mixer.Stop(1);
    const std::vector<float> out = Pull(2 * kGlide);
    // Voice 1 has begun to fade but is not gone, so the sum lies between 0.2 alone and 0.3 + 0.2 =
    // 0.5.
    EXPECT_GT(out[0], 0.2f);
    EXPECT_LT(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[kGlide], 0.2f);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

// The sender cannot know whether a one-shot has already run out, so commands with a stale or
// unknown id must change nothing. Voice 1 has 4 samples and ends within the pull of 10, and voice
// 2 must keep its level of 0.25.
TEST_F(AudioMixerTest, CommandsForVoicesThatEndedOrNeverWereAreIgnored) {
    mixer.Start(Voice(1, Constant(0.5f, 4)));
    mixer.Start(Voice(2, Constant(0.25f, 100), 1.f, true));
    Pull(10);
    mixer.Stop(1);
    mixer.SetVolume(1, 0.f, true);
    mixer.SetPaused(1, true);
    mixer.Stop(99);
    mixer.SetVolume(99, 1.f, false);
    EXPECT_EQ(Pull(5), std::vector<float>(5, 0.25f));
    EXPECT_EQ(mixer.voiceCount(), 1);
}

// Neither a missing clip nor an empty one becomes a voice. The empty one is set to loop, where
// there would be no sample to wrap round to.
TEST_F(AudioMixerTest, VoicesWithoutSamplesAreNotStarted) {
    mixer.Start(Voice(1, nullptr));
    mixer.Start(Voice(2, Clip({}), 1.f, true));
    EXPECT_EQ(Pull(4), std::vector<float>(4, 0.f));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(AudioMixerTest, VoicesAddAndQuietSumsPassUntouched) {
    mixer.Start(Voice(1, Constant(0.3f, 10)));
    mixer.Start(Voice(2, Constant(-0.1f, 10), 0.5f));
    mixer.Start(Voice(3, Constant(0.4f, 5), 1.f));
    const std::vector<float> out = Pull(10);
    // 0.3 - 0.1 * 0.5 + 0.4 = 0.65. The third voice ends after 5 samples, which leaves 0.3 - 0.05
    // = 0.25 at the end. Both sums lie below the limiter's knee and come out unbent.
    EXPECT_FLOAT_EQ(out[0], 0.65f);
    EXPECT_FLOAT_EQ(out[9], 0.25f);
}

TEST_F(AudioMixerTest, LoudSumsStayWithinFullScaleAndKeepTheirOrder) {
    for (float sign : {1.f, -1.f}) {
        AudioMixer m;
        // Voices end one after another, so the sum falls 3.6, 2.7, 1.8, 0.9.
        for (std::size_t n = 1; n <= 4; ++n) m.Start(Voice(n, Constant(sign * 0.9f, 100 * n)));
        std::vector<float> out(400);
        m.Mix(out, 1);
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_LE(std::fabs(out[i]), 1.f) << i;
            ASSERT_EQ(std::signbit(out[i]), sign < 0.f) << i;
        }
        // Compares the last sample of one sum with the first of the next, such as 99 at 3.6 with
        // 100 at 2.7: the limiter presses both below 1 but must keep the louder one louder.
        for (std::size_t step = 1; step < 4; ++step)
            EXPECT_GT(std::fabs(out[100 * step - 1]), std::fabs(out[100 * step])) << step;
        EXPECT_LT(std::fabs(out[399]), 0.9f);  // Above the knee, bent a little.
    }
    // In rising order, so each result can be compared with the one before it. Equal results are
    // allowed, since very large inputs may round to the same float.
    const std::vector<float> levels = {0.f, 0.5f, 0.8f, 0.85f, 1.f, 1.5f, 3.f, 40.f, 1e30f};
    float previous = -1.f;
    for (float x : levels) {
        const float y = AudioMixer::Limit(x);
        EXPECT_LE(y, 1.f) << x;
        EXPECT_GE(y, previous) << x;
        EXPECT_FLOAT_EQ(AudioMixer::Limit(-x), -y) << x;
        if (x <= AudioMixer::kLimiterKnee) {
            EXPECT_FLOAT_EQ(y, x);
        } else {
            EXPECT_LT(y, x);
        }
        previous = y;
    }
    // Smooth at the knee: just above it the curve has not bent away yet.
    EXPECT_NEAR(AudioMixer::Limit(0.81f), 0.81f, 1e-3f);
    // Values that are not finite become silence, so one bad sample cannot reach the device.
    EXPECT_EQ(AudioMixer::Limit(std::numeric_limits<float>::quiet_NaN()), 0.f);
    EXPECT_EQ(AudioMixer::Limit(std::numeric_limits<float>::infinity()), 0.f);
}

TEST_F(AudioMixerTest, EveryChannelOfAFrameCarriesTheMix) {
    mixer.Start(Voice(1, Clip({0.1f, 0.2f, 0.3f}), 1.f));
    // Eight floats over two channels are four frames. The clip moves on once per frame, not once
    // per channel, so its three samples fill six floats and the last frame is silent.
    std::vector<float> out(8, 7.f);
    mixer.Mix(out, 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.f, 0.f}));
}

TEST_F(AudioMixerTest, TooManyVoicesGiveWayOldestOneShotFirstNeverALoop) {
    mixer.Start(Voice(1, Constant(0.001f, 10000), 1.f, true));
    // Ten voices more than there is room for, counting the loop as the first. The newest one-shots
    // push out the oldest ones.
    for (std::uint64_t id = 2; id <= AudioMixer::kMaxVoices + 10; ++id)
        mixer.Start(Voice(id, Constant(0.001f, 10000)));
    Pull(1);
    EXPECT_EQ(mixer.voiceCount(), static_cast<int>(AudioMixer::kMaxVoices));
    // The loop is still there: stopping it frees a place.
    mixer.Stop(1);
    // The stopped loop fades first and is gone after the glide. The one-shots are long enough to
    // outlast it, so the count drops by the loop alone. Had the loop been pushed out earlier, Stop
    // would have been ignored and the count would still be full.
    Pull(kGlide + 1);
    EXPECT_EQ(mixer.voiceCount(), static_cast<int>(AudioMixer::kMaxVoices) - 1);
}

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may no longer
        // hold after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed, not left behind as an empty one.
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // A copy would put the old value back a second time, at a moment nobody chose.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// The device pulls on its own thread in real time, so these wait for it, with a generous bound.
bool WaitForSilence(const SdlAudioOutput& out) {
    // Up to 1000 waits of 5 ms, about five seconds, before giving up.
    for (int i = 0; i < 1000; ++i) {
        if (out.voiceCount() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class SdlAudioOutputTest : public testing::EngineTest {
  protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        // SDL's web build has only the browser's sound, and node has no browser.
        GTEST_SKIP() << "no sound driver under node";
#endif
    }
};

TEST_F(SdlAudioOutputTest, DummyDriverPlaysAClipToItsEnd) {
    // Declared before the output, so it is destroyed after it: the device is closed while the
    // variable is still in place.
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Open();
    ASSERT_TRUE(out->isOpen());
    EXPECT_TRUE(out->isDummy());
    EXPECT_GE(out->channels(), 1);
    // Asked for directly, so not a fallback to speak of.
    EXPECT_FALSE(engine.log().HasInfo("dummy"));
    EXPECT_EQ(engine.log().ErrorCount(), 0);

    out->Start(Voice(1, Constant(0.5f, 2000), 1.f));
    // This one loops, so the count reaches zero only if Stop gets through, even to a voice that is
    // muted and paused.
    out->Start(Voice(2, Constant(0.5f, 2000), 1.f, true));
    out->SetVolume(2, 0.3f, true);
    out->SetPaused(2, true);
    out->Stop(2);
    EXPECT_TRUE(WaitForSilence(*out));
}

// A machine without a working sound driver must still get an open output that plays voices to
// their end. The fallback is logged once as a message and does not count as an error.
TEST_F(SdlAudioOutputTest, ADriverThatDoesNotWorkFallsBackToTheDummyOneAndSaysSoOnce) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Open();
    ASSERT_TRUE(out->isOpen());
    EXPECT_TRUE(out->isDummy());
    int said = 0;
    for (const Log::Entry& e : engine.log().entries())
        if (e.text.find("dummy") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    out->Start(Voice(1, Constant(0.5f, 500)));
    EXPECT_TRUE(WaitForSilence(*out));
}

// Bounded wait for the background opening to finish.
bool WaitForSettled(SdlAudioOutput& out) {
    // Settle is called over and over, because it is this call that takes over the finished opening
    // and makes the output read as open.
    for (int i = 0; i < 1000; ++i) {
        if (out.Settle()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The count changes on the device's thread, so it is polled until it matches, with the same limit
// as above.
bool WaitForVoices(const SdlAudioOutput& out, int count) {
    for (int i = 0; i < 1000; ++i) {
        if (out.voiceCount() == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(SdlAudioOutputTest, VoicesSentBeforeTheDeviceOpensInTheBackgroundSoundOnceItDoes) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Unopened();
    EXPECT_FALSE(out->isOpen());
    EXPECT_FALSE(out->Settle());  // Nothing opens until asked to.
    // One voice is sent before the opening starts and the next while it may be under way; both
    // have to be kept until there is a device to play them.
    out->Start(Voice(1, Constant(0.5f, 2000), 1.f, true));
    out->SetVolume(1, 0.3f, false);
    out->OpenInBackground();
    out->Start(Voice(2, Constant(0.5f, 2000), 1.f, true));
    // Until it settles it reads as unopened, however far the opener has got meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(out->isOpen());
    EXPECT_EQ(out->driver(), "");
    EXPECT_EQ(out->channels(), 0);
    ASSERT_TRUE(WaitForSettled(*out));
    ASSERT_TRUE(out->isOpen());
    EXPECT_TRUE(out->isDummy());
    EXPECT_GE(out->channels(), 1);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    // Both looped voices reach the mixer, the one sent before the opening began too.
    EXPECT_TRUE(WaitForVoices(*out, 2));
    // Looped voices do not end by themselves, so stopping them shows that commands still arrive
    // after the output has settled.
    out->Stop(1);
    out->Stop(2);
    EXPECT_TRUE(WaitForVoices(*out, 0));
}

// The fallback is made while settling, and the voice sent before the failed opening must come
// through it.
TEST_F(SdlAudioOutputTest, ABackgroundOpeningThatFailsFallsBackToTheDummyDriverOnSettling) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Unopened();
    out->Start(Voice(1, Constant(0.5f, 2000), 1.f, true));
    out->OpenInBackground();
    ASSERT_TRUE(WaitForSettled(*out));
    ASSERT_TRUE(out->isOpen());
    EXPECT_TRUE(out->isDummy());
    int said = 0;
    for (const Log::Entry& e : engine.log().entries())
        if (e.text.find("dummy") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    EXPECT_TRUE(WaitForVoices(*out, 1));
    out->Stop(1);
    EXPECT_TRUE(WaitForVoices(*out, 0));
}

TEST_F(SdlAudioOutputTest, AnOutputGoesAwayCleanlyWhileItsDeviceIsStillOpening) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Unopened();
    out->Start(Voice(1, Constant(0.5f, 2000), 1.f, true));
    out->OpenInBackground();
    // Destroyed with the opening possibly still running, so the destructor has to deal with that
    // thread before the object goes.
    out.reset();
    // The subsystem was closed again: a fresh output opens as if none had been.
    const std::unique_ptr<SdlAudioOutput> again = SdlAudioOutput::Open();
    EXPECT_TRUE(again->isOpen());
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(SdlAudioOutputTest, EngineSourcesPlayThroughItAndItClosesWhenTakenAway) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The output is handed over to Audio, which the engine's sources then play through.
    Audio::SetOutput(SdlAudioOutput::Open());
    AudioSource& s = scene().CreateGameObject("speaker").AddComponent<AudioSource>();
    engine.Step();
    s.clip = Constant(0.4f, 4410);
    s.loop = true;
    s.Play();
    // A one-shot runs beside the source's looping clip, so two voices come from one source.
    s.PlayOneShot(Constant(0.9f, 441), 0.5f);
    engine.RunFrames(5);
    // Volume and pause change together while the device is playing, and the frames after them let
    // the source pass both on.
    s.volume = 0.2f;
    s.Pause();
    engine.RunFrames(2);
    s.Stop();
    engine.RunFrames(2);
    // Taken away before the error check, so that trouble while closing is counted, and so that no
    // later test finds this output still set.
    Audio::SetOutput(nullptr);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace engine
