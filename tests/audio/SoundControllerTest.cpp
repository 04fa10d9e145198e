/*
 * Exercises the sound controller and the vibration component in a headless engine. The usual path
 * is to make both, let a frame pass so that the switches are read from the preference store, then
 * call the controller and look at what the recorder, the device's vibration count and the store
 * hold. Effects, loops and music go to separate channels, and the tests pin how the switches act
 * on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

// A constant 0.1 signal is enough, because the tests look at names, counts and volumes and not at
// samples. Music tests ask for 10 s so that the tune does not end under them.
engine::AudioClipPtr Clip(const std::string& name, double seconds = 0.2) {
    return engine::AudioClip::Make(
        name, std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate), 0.1f));
}

// A sound controller and a vibration component, as the long-lived objects carry them.
class SoundTest : public ::testing::Test {
  protected:
    SoundController& MakeController() {
        auto& g = scene().CreateGameObject("SoundController");
        SoundController& s = g.AddComponent<SoundController>();
        s.hit = {Clip("hit"), 0.8f};
        s.win = {Clip("win"), 1.f};
        s.hyu = {Clip("hyu"), 0.6f};
        return s;
    }
    VibrationsManager& MakeVibration() {
        return scene().CreateGameObject("Vibration").AddComponent<VibrationsManager>();
    }
    // Both, after their first frame.
    SoundController& Ready() {
        // The frame matters: it is when the controller reads the store, so a switch changed before
        // it would be overwritten by the stored value.
        SoundController& s = MakeController();
        MakeVibration();
        engine.Step();
        return s;
    }
    engine::Scene& scene() { return engine.scenes().activeScene(); }
    engine::AudioRecorder& rec() { return engine::Audio::Recorder(); }
    int vibrations() { return dynamic_cast<engine::HeadlessDevice&>(engine.device()).vibrations; }

    engine::Engine engine{engine::testing::QuietConfig()};
};

TEST_F(SoundTest, SwitchesAreReadFromTheStoreOnTheFirstFrame) {
    struct Case {
        const char* what;
        int stored;  // -99: no entry.
        bool on;
    };
    // Only 1 and a missing entry mean on; 2 and -1 show that the rule is equality with 1, not
    // merely nonzero.
    const Case cases[] = {
        {"missing", -99, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"-1", -1, false}};
    const char* keys[] = {"SOUND", "MUSIC", "VIBRATION"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the round before stored, or the missing case would work only while it comes
        // first.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored != -99)
            for (const char* k : keys) engine::PlayerPrefs::SetInt(k, c.stored);
        SoundController& s = MakeController();
        EXPECT_TRUE(s.OnSound && s.OnMusic && s.OnVibration) << "until the first frame every switch is on";
        engine.Step();
        EXPECT_EQ(s.OnSound, c.on);
        EXPECT_EQ(s.OnMusic, c.on);
        EXPECT_EQ(s.OnVibration, c.on);
        // Without this the next round's controller would be a second one beside the first and
        // would remove itself.
        engine::DestroyImmediate(s.gameObject());
    }
}

TEST_F(SoundTest, EverySwitchChangeIsStoredAtOnce) {
    SoundController& s = Ready();
    struct Case {
        const char* key;
        void (*flip)(SoundController&);
        bool SoundController::*value;
    };
    const Case cases[] = {
        {"SOUND", [](SoundController& c) { c.ChangeSound(); }, &SoundController::OnSound},
        {"MUSIC", [](SoundController& c) { c.ChangeMusic(); }, &SoundController::OnMusic},
        {"VIBRATION", [](SoundController& c) { c.ChangeVibration(); }, &SoundController::OnVibration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.flip(s);
        EXPECT_FALSE(s.*c.value);
        // The default of -1 tells a missing entry from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
        c.flip(s);
        EXPECT_TRUE(s.*c.value);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
    }
    // ReloadSound takes a level: 0 turns the switch off and a fraction such as 0.3 turns it on,
    // stored as 0 and 1.
    s.ReloadSound(0.f);
    EXPECT_FALSE(s.OnSound);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUND", -1), 0);
    s.ReloadSound(0.3f);
    EXPECT_TRUE(s.OnSound);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUND", -1), 1);
}

TEST_F(SoundTest, HitPlaysItsClipOnceOnTheEffectsChannel) {
    SoundController& s = Ready();
    s.Sound_Hit();
    ASSERT_EQ(rec().Count("hit"), 1);
    const auto& p = rec().played().back();
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.source, s.SoundOne->instanceId());
    s.Sound_Hit();
    EXPECT_EQ(rec().Count("hit"), 2);
    EXPECT_EQ(rec().Sounding("hit"), 2) << "one-shots overlap";
}

TEST_F(SoundTest, BridgeSoundComesAtMostOnceEveryThreeTenthsOfASecond) {
    SoundController& s = Ready();
    // Every frame for 0.28 s of building.
    for (int frame = 0; frame < 17; ++frame) {
        // These 17 calls in about 0.28 s fall inside one 0.3 s wait, so the first alone plays and
        // vibrates; i_Hyu stays true while the wait runs.
        s.Sound_MoveBridge();
        engine.Step();
    }
    EXPECT_EQ(rec().Count("hyu"), 1);
    EXPECT_EQ(vibrations(), 1);
    EXPECT_TRUE(s.i_Hyu);
    // Brings the total to about 0.32 s, past the wait, so the flag drops and the next call is
    // heard.
    engine.RunFor(0.04f);
    EXPECT_FALSE(s.i_Hyu);
    s.Sound_MoveBridge();
    EXPECT_EQ(rec().Count("hyu"), 2);
    EXPECT_EQ(vibrations(), 2);
    EXPECT_FLOAT_EQ(rec().played().back().volume, 0.6f);
}

TEST_F(SoundTest, BridgeSoundWaitsInGameTime) {
    SoundController& s = Ready();
    s.Sound_MoveBridge();
    engine::Time::setTimeScale(0.f);
    // With the time scale at 0 this second adds no game time, so the 0.3 s wait is still running
    // and the next call is dropped.
    engine.RunFor(1.f);
    s.Sound_MoveBridge();
    EXPECT_EQ(rec().Count("hyu"), 1) << "an advertisement stops the throttle too";
}

TEST_F(SoundTest, SoundOffSilencesEffectsButTheBridgeStillVibratesAndThrottles) {
    SoundController& s = Ready();
    s.ChangeSound();
    s.Sound_Hit();
    // Ten frames last about 0.17 s, less than the wait, so one vibration is expected and the flag
    // is still up at the end.
    for (int i = 0; i < 10; ++i) {
        s.Sound_MoveBridge();
        engine.Step();
    }
    SoundController::PlaySoundOneShot(s.win);
    s.PlaySoundLoop(Clip("loop"), 1.f);
    EXPECT_EQ(rec().total(), 0);
    EXPECT_EQ(vibrations(), 1);
    EXPECT_TRUE(s.i_Hyu);
}

TEST_F(SoundTest, VibrationOffMakesTheLightImpactDoNothing) {
    SoundController& s = Ready();
    s.ChangeVibration();
    // The switch lives on the sound controller and the vibration component obeys it. The two clips
    // below still play, since the sound switch is untouched.
    VibrationsManager::instance->TriggerLightImpact();
    s.Sound_MoveBridge();
    s.Sound_Hit();
    EXPECT_EQ(vibrations(), 0);
    EXPECT_EQ(rec().Count("hyu"), 1);
    EXPECT_EQ(rec().Count("hit"), 1);
    s.ChangeVibration();
    VibrationsManager::instance->TriggerLightImpact();
    EXPECT_EQ(vibrations(), 1);
}

TEST_F(SoundTest, SoundOffLeavesARunningLoopPlaying) {
    SoundController& s = Ready();
    // The returned source is the controller's own loop channel, not a new one for the caller.
    engine::Ref<engine::AudioSource> loop = SoundController::PlaySoundLoop(SoundInfor{Clip("snow"), 0.5f});
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop, s.SoundLoop);
    s.ChangeSound();
    engine.RunFor(1.f);
    EXPECT_TRUE(s.SoundLoop->isPlaying());
    EXPECT_EQ(rec().Sounding("snow"), 1);
    SoundController::StopAll();
    EXPECT_EQ(rec().Sounding("snow"), 1) << "StopAll leaves the looped channel alone";
}

TEST_F(SoundTest, InforWithoutAClipPlaysNothing) {
    SoundController& s = Ready();
    s.hit = {};
    s.Sound_Hit();
    EXPECT_FALSE(SoundController::PlaySoundLoop(SoundInfor{}));
    EXPECT_EQ(rec().total(), 0);
}

TEST_F(SoundTest, MusicSwitchPausesAndResumesTheMusicChannel) {
    SoundController& s = Ready();
    auto tune = Clip("tune", 10.0);
    SoundController::PlayBackgroundSound(tune, 0.7f, true);
    engine::AudioSource& music = *s.BackgroundSound;
    ASSERT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.7f);

    // ReloadMusic(0) pauses the channel and also sets its volume to 0, while ReloadMusic(1) only
    // turns the switch on and stores it. Music switched on this way stays silent until ChangeMusic
    // resumes it.
    s.ReloadMusic(0.f);
    EXPECT_FALSE(s.OnMusic);
    EXPECT_TRUE(music.isPaused());
    EXPECT_FLOAT_EQ(music.volume, 0.f);
    s.ReloadMusic(1.f);
    EXPECT_TRUE(s.OnMusic);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MUSIC", -1), 1);
    EXPECT_TRUE(music.isPaused()) << "switching on does not bring the music back";
    EXPECT_FLOAT_EQ(music.volume, 0.f);

    // Off again, so that the toggle below goes to on. The resumed music has volume 1, not the 0.7
    // it was started with.
    s.ReloadMusic(0.f);
    s.ChangeMusic();
    EXPECT_TRUE(s.OnMusic);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 1.f);
    EXPECT_EQ(rec().Count("tune"), 1) << "the music goes on where it was";
}

TEST_F(SoundTest, BackgroundSoundWithMusicOffOnlyRemembersTheClip) {
    SoundController& s = Ready();
    // With music off the play call keeps the clip in CurrentBgClip and goes no further, so the
    // source itself gets no clip.
    s.ChangeMusic();
    const SoundInfor tune{Clip("tune", 10.0), 0.5f};
    SoundController::PlayBackgroundSound(&tune, true);
    EXPECT_EQ(SoundController::CurrentBgClip, tune.Clip);
    EXPECT_EQ(rec().total(), 0);
    EXPECT_FALSE(s.BackgroundSound->clip);

    s.ChangeMusic();
    SoundController::PlayBackgroundSound(&tune, true);
    EXPECT_TRUE(s.BackgroundSound->isPlaying());
    EXPECT_FLOAT_EQ(s.BackgroundSound->volume, 0.5f);
    // A null entry stops the channel and puts its volume back from 0.5 to 1.
    SoundController::PlayBackgroundSound(nullptr, true);
    EXPECT_FALSE(s.BackgroundSound->isPlaying());
    EXPECT_FLOAT_EQ(s.BackgroundSound->volume, 1.f);
}

TEST_F(SoundTest, ASecondControllerOrVibrationRemovesItselfAndTheFirstOutlivesTheScene) {
    engine.scenes().AddToBuild("next", [](engine::Scene&) {});
    SoundController& first = Ready();
    VibrationsManager* firstVibration = VibrationsManager::instance.get();
    SoundController& second = MakeController();
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // the plain reference second would dangle.
    engine::Ref<engine::GameObject> secondObject = second.gameObject();
    engine::Ref<engine::GameObject> secondVibration = MakeVibration().gameObject();
    // The first to come keeps the static slot, even in the time before the second one is gone.
    EXPECT_EQ(SoundController::ins, &first);
    EXPECT_EQ(VibrationsManager::instance, firstVibration);
    engine.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(secondVibration);
    engine.scenes().LoadSceneNow(0);
    engine.Step();
    EXPECT_EQ(SoundController::ins, &first);
    EXPECT_EQ(VibrationsManager::instance, firstVibration);
    first.Sound_Hit();
    EXPECT_EQ(rec().Count("hit"), 1);
}

TEST_F(SoundTest, StaticCallsWithoutAControllerDoNothing) {
    SoundController::PlaySoundOneShot(SoundInfor{Clip("x"), 1.f});
    SoundController::PlayBackgroundSound(Clip("x"), 1.f, true);
    SoundController::StopAll();
    SoundController::ResumeBackgroundSound();
    EXPECT_FALSE(SoundController::PlaySoundLoop(SoundInfor{Clip("x"), 1.f}));
    VibrationsManager& v = MakeVibration();
    v.TriggerLightImpact();
    EXPECT_EQ(rec().total(), 0);
    EXPECT_EQ(vibrations(), 0);
}

}  // namespace
}  // namespace snowbridge
