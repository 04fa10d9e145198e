/*
 * Plays clips through AudioSource components and checks the result in the recorder that Audio
 * keeps. A source has one main voice, run by Play, Pause and Stop, and a separate voice for each
 * one-shot. The recorder counts starts for good, while its sounding figures fall again when a
 * voice ends. Changes of volume and mute reach voices already sounding when a frame runs, so those
 * tests step the engine first. A fake output takes the platform's place to show which calls are
 * passed on, and the last tests check how long the recorder and output live.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// The length of a clip follows from its number of samples, so the seconds are turned into that
// many equal values.
AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::Make(
        name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

TEST(AudioClipTest, AClipMadeFromItsLengthMakesItsSamplesOnceWhenFirstRead) {
    struct Case {
        std::size_t made;  // What the maker gives for a clip of 4 samples.
        std::vector<float> read;
    };
    // The maker's result is fitted to the 4 samples promised: 6 are cut to the first 4, and 2 are
    // filled up with zeros.
    for (const Case& c : {Case{4, {1, 2, 3, 4}}, Case{6, {1, 2, 3, 4}}, Case{2, {1, 2, 0, 0}}}) {
        int calls = 0;
        // The maker refers to locals of this pass of the loop, so the clip must not be read after
        // it.
        AudioClipPtr clip = AudioClip::Make("lazy", 4, [&] {
            ++calls;
            std::vector<float> s(c.made);
            for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i + 1);
            return s;
        });
        // The count and the length come from the number given, so asking for them must not run the
        // maker.
        EXPECT_EQ(clip->sampleCount(), 4u);
        EXPECT_DOUBLE_EQ(clip->length(), 4.0 / AudioClip::kSampleRate);
        EXPECT_EQ(calls, 0) << "a clip nobody reads is never made";
        EXPECT_EQ(clip->samples(), c.read) << "made " << c.made;
        EXPECT_EQ(clip->samples(), c.read);
        EXPECT_EQ(calls, 1);
    }
}

class AudioSourceTest : public EngineTest {
  protected:
    // One frame is run before the source is handed over, so tests begin with an object that has
    // been through an update.
    AudioSource& NewSource(const char* name = "speaker") {
        AudioSource& s = scene().CreateGameObject(name).AddComponent<AudioSource>();
        engine.Step();
        return s;
    }
    AudioRecorder& rec() { return Audio::Recorder(); }
    // Gives -1 when the recorder has no level for the clip and 0 when its voice is muted, so
    // silence by mute can be told from no voice at all.
    float LevelOf(const std::string& clip) {
        float v = -1.f;
        bool m = false;
        return rec().Level(clip, v, m) ? (m ? 0.f : v) : -1.f;
    }
    AudioClipPtr tone = Clip("tone", 0.5);
};

TEST_F(AudioSourceTest, PlaySoundsForTheClipsLengthInRealTimeEvenWithTimeStopped) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.volume = 0.7f;
    // Sound follows real time, so the clip must run out although game time stands still.
    Time::setTimeScale(0.f);
    s.Play();
    ASSERT_EQ(rec().Count("tone"), 1);
    EXPECT_EQ(rec().played()[0].source, s.instanceId());
    EXPECT_FLOAT_EQ(rec().played()[0].volume, 0.7f);
    EXPECT_FALSE(rec().played()[0].loop);
    EXPECT_TRUE(s.isPlaying());
    // 0.45 s is inside the 0.5 s clip and the 0.1 s added below goes past its end. The tolerance
    // on time() is a little over one frame of 1/60 s.
    engine.RunFor(0.45f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec().Sounding("tone"), 1);
    EXPECT_NEAR(s.time(), 0.45, 0.02);
    engine.RunFor(0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec().Sounding("tone"), 0);
    // The start stays on record after the sound has ended.
    EXPECT_EQ(rec().Count("tone"), 1);
}

TEST_F(AudioSourceTest, LoopedClipSoundsUntilStopped) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.loop = true;
    s.Play();
    // 2.2 s is four passes of the 0.5 s clip and 0.2 s of a fifth, yet it all counts as one start.
    engine.RunFor(2.2f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec().Sounding("tone"), 1);
    EXPECT_NEAR(s.time(), 0.2, 0.02);  // Wraps round the clip.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec().Sounding("tone"), 0);
    EXPECT_EQ(rec().Count("tone"), 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayGoesOnFromIt) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.Play();
    engine.RunFor(0.2f);
    s.Pause();
    EXPECT_TRUE(s.isPaused());
    EXPECT_FALSE(s.isPlaying());
    const double at = s.time();
    // Longer than the whole clip, so a pause that let time run on would have ended it.
    engine.RunFor(1.f);
    EXPECT_DOUBLE_EQ(s.time(), at);
    EXPECT_EQ(rec().Sounding("tone"), 0);
    s.Play();
    EXPECT_EQ(rec().Count("tone"), 1) << "going on from a pause is not a new start";
    EXPECT_TRUE(s.isPlaying());
    // 0.2 s before the pause and 0.25 s after it make 0.45 s, still inside the clip; the last 0.1
    // s passes its end.
    engine.RunFor(0.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rec().Sounding("tone"), 1);
    engine.RunFor(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayWhileSoundingStartsOver) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.Play();
    engine.RunFor(0.3f);
    s.Play();
    EXPECT_EQ(rec().Count("tone"), 2);
    EXPECT_EQ(rec().Sounding("tone"), 1) << "the first playing was stopped";
    // No frame has run since the second Play, so the position is back at the beginning.
    EXPECT_LT(s.time(), 0.01);
}

// A one-shot sounds at the source's volume times its own scale: 0.5 * 0.5 gives 0.25, and the
// scale of 3 counts as 1 and gives 0.5. Stop() ends the one-shots too, although isPlaying() speaks
// only of the main clip.
TEST_F(AudioSourceTest, OneShotsOverlapAtScaledVolumeAndStopWithTheSource) {
    AudioSource& s = NewSource();
    auto bang = Clip("bang", 1.0);
    s.volume = 0.5f;
    s.PlayOneShot(bang, 0.5f);
    engine.RunFor(0.1f);
    s.PlayOneShot(bang);
    s.PlayOneShot(bang, 3.f);
    EXPECT_EQ(rec().Count("bang"), 3);
    EXPECT_EQ(rec().Sounding("bang"), 3);
    EXPECT_EQ(s.oneShotCount(), 3);
    EXPECT_FALSE(s.isPlaying()) << "one-shots are not the main clip";
    EXPECT_FLOAT_EQ(rec().played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(rec().played()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(rec().played()[2].volume, 0.5f) << "a scale above 1 is clamped";
    EXPECT_TRUE(rec().played()[0].oneShot);
    s.Stop();
    EXPECT_EQ(rec().Sounding("bang"), 0);
    EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachSoundingVoicesOnceAFrame) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.loop = true;
    s.Play();
    s.PlayOneShot(Clip("bang", 5.0), 0.5f);
    s.volume = 0.4f;
    // The voice still has the volume it started with; the new one is passed on in the next frame.
    EXPECT_FLOAT_EQ(LevelOf("tone"), 1.f);
    engine.Step();
    EXPECT_FLOAT_EQ(LevelOf("tone"), 0.4f);
    // The one-shot keeps its own scale when the source changes: 0.4 * 0.5.
    EXPECT_FLOAT_EQ(LevelOf("bang"), 0.2f);
    s.mute = true;
    engine.Step();
    EXPECT_FLOAT_EQ(LevelOf("tone"), 0.f);
    EXPECT_TRUE(s.isPlaying()) << "a muted source still plays";
    s.volume = 7.f;
    s.mute = false;
    engine.Step();
    // A volume of 7 is held to 1.
    EXPECT_FLOAT_EQ(LevelOf("tone"), 1.f);
}

TEST_F(AudioSourceTest, MutedPlaysAreRecordedAsMuted) {
    AudioSource& s = NewSource();
    s.clip = tone;
    s.mute = true;
    s.Play();
    ASSERT_EQ(rec().total(), 1);
    EXPECT_TRUE(rec().played()[0].muted);
}

// With no clip nothing is started. A disabled source also starts nothing, but leaves a note in the
// log.
TEST_F(AudioSourceTest, PlayingNeedsAClipAndAnEnabledSource) {
    AudioSource& s = NewSource();
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_EQ(rec().total(), 0);
    EXPECT_FALSE(s.isPlaying());

    s.clip = tone;
    s.setEnabled(false);
    s.Play();
    s.PlayOneShot(tone);
    EXPECT_EQ(rec().total(), 0);
    EXPECT_TRUE(engine.log().HasInfo("disabled"));
}

TEST_F(AudioSourceTest, DisablingHidingOrDestroyingStopsTheSound) {
    struct Case {
        const char* what;
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object hidden", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"destroyed", [](AudioSource& s) { DestroyImmediate(s.gameObject()); }},
        {"destroyed at the end of the frame", [](AudioSource& s) { Destroy(s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lasts through the whole test, so voices of the case before must not be
        // counted here.
        rec().Clear();
        AudioSource& s = NewSource();
        s.clip = tone;
        s.loop = true;
        s.Play();
        s.PlayOneShot(Clip("bang", 5.0));
        c.end(s);
        // Destroy() waits for the end of the frame, so that case needs this step. The source may
        // be gone by now and is not used again.
        engine.Step();
        EXPECT_EQ(rec().Sounding("tone"), 0);
        EXPECT_EQ(rec().Sounding("bang"), 0);
    }
}

TEST_F(AudioSourceTest, RecorderKeepsStartsInOrderWithTheirFrames) {
    AudioSource& a = NewSource("a");
    AudioSource& b = NewSource("b");
    a.PlayOneShot(Clip("one", 0.1));
    engine.Step();
    // "two" and the second "one" start in the same frame from different sources, so the record
    // must follow the order of the calls, not group them by source.
    b.PlayOneShot(Clip("two", 0.1));
    a.PlayOneShot(Clip("one", 0.1));
    ASSERT_EQ(rec().total(), 3);
    const auto& p = rec().played();
    EXPECT_EQ(p[0].clip, "one");
    EXPECT_EQ(p[1].clip, "two");
    EXPECT_EQ(p[2].clip, "one");
    EXPECT_EQ(p[1].source, b.instanceId());
    EXPECT_EQ(p[1].frame, p[0].frame + 1);
    EXPECT_EQ(rec().Count("one"), 2);
    EXPECT_EQ(rec().Count("two"), 1);
    EXPECT_EQ(rec().Count("three"), 0);
}

// Writes down every call, and whether it has been thrown away.
class FakeOutput : public AudioOutput {
  public:
    // The list is shared with the test because the destructor still writes to it and the test
    // reads it after the output is gone.
    FakeOutput(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}
    ~FakeOutput() override { calls_->push_back("gone"); }
    void Start(const AudioVoice& v) override { calls_->push_back("start " + v.clip->name()); }
    void SetVolume(std::uint64_t, float volume, bool muted) override {
        // std::to_string gives 0.500000 for 0.5, and the first three characters are enough to
        // compare.
        calls_->push_back("volume " + std::to_string(volume).substr(0, 3) + (muted ? " muted" : ""));
    }
    void SetPaused(std::uint64_t, bool paused) override { calls_->push_back(paused ? "pause" : "resume"); }
    void Stop(std::uint64_t) override { calls_->push_back("stop"); }

  private:
    std::shared_ptr<std::vector<std::string>> calls_;
};

// The output must see a pause and a resume, not a stop and a second start, when Play goes on from
// a pause. The volume call comes from the one step in between.
TEST_F(AudioSourceTest, ThePlatformOutputGetsEveryVoiceBesideTheRecorder) {
    auto calls = std::make_shared<std::vector<std::string>>();
    Audio::SetOutput(std::make_unique<FakeOutput>(calls));
    AudioSource& s = NewSource();
    s.clip = tone;
    s.loop = true;
    s.Play();
    s.volume = 0.5f;
    engine.Step();
    s.Pause();
    s.Play();
    s.Stop();
    EXPECT_EQ(*calls, (std::vector<std::string>{"start tone", "volume 0.5", "pause", "resume", "stop"}));
    EXPECT_EQ(rec().Count("tone"), 1);
    // Audio owns the output, so replacing it with nothing destroys the fake at once.
    Audio::SetOutput(nullptr);
    EXPECT_EQ(calls->back(), "gone");
}

// Engines made one after another, as test programs do.
TEST(AudioPerEngineTest, EachEngineStartsWithAnEmptyRecorderAndNoOutput) {
    auto calls = std::make_shared<std::vector<std::string>>();
    struct Case {
        const char* what;
        int framesBefore;  // Frames run before playing in the first engine.
    };
    for (const Case c : {Case{"played before any frame", 0}, Case{"played after some frames", 30}}) {
        SCOPED_TRACE(c.what);
        // The list is shared by both cases, so it is emptied for the counts below to belong to one
        // pair of engines.
        calls->clear();
        {
            // The inner block ends the first engine before the second is made; its output has to
            // go with it.
            std::optional<Engine> first{testing::QuietConfig()};
            Audio::SetOutput(std::make_unique<FakeOutput>(calls));
            AudioSource& s = first->scenes().activeScene().CreateGameObject("s").AddComponent<AudioSource>();
            first->RunFrames(c.framesBefore);
            s.PlayOneShot(Clip("tone", 1.0));
            ASSERT_EQ(Audio::Recorder().Count("tone"), 1);
        }
        Engine second{testing::QuietConfig()};
        EXPECT_EQ(Audio::Recorder().total(), 0);
        AudioSource& s = second.scenes().activeScene().CreateGameObject("s").AddComponent<AudioSource>();
        s.PlayOneShot(Clip("tone", 1.0));
        EXPECT_EQ(Audio::Recorder().Count("tone"), 1);
        // The second engine plays "tone" as well, so a count of 1 shows that its start never
        // reached the old output.
        EXPECT_EQ(std::count(calls->begin(), calls->end(), "start tone"), 1)
            << "the first engine's output is gone";
        EXPECT_EQ(calls->back(), "gone");
    }
}

TEST_F(AudioSourceTest, RecorderLastsAcrossSceneLoadsOfOneEngine) {
    engine.scenes().AddToBuild("a", [](Scene&) {});
    AudioSource& s = NewSource();
    s.PlayOneShot(Clip("tone", 1.0));
    // Loads the empty scene added above. The first source belongs to the scene before, so a new
    // one is made for the second sound, and the count of 2 includes the start from before the
    // load.
    engine.scenes().LoadSceneNow(0);
    AudioSource& t = NewSource();
    t.PlayOneShot(Clip("tone", 1.0));
    EXPECT_EQ(rec().Count("tone"), 2);
}

}  // namespace
}  // namespace engine
