#pragma once
// SoundController: the one owner of the game's audio: a music channel, a channel for short effects
// and one for a looped effect, and the sound, music and vibration switches, stored as "SOUND",
// "MUSIC" and "VIBRATION" (1 on, anything else off) and read on its first frame. The first one made
// stays for the whole run; a later one removes its object. The static operations act on `ins` and do
// nothing without one.
#include "audio/SoundInfor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace snowbridge {

class SoundController : public engine::Component {
  public:
    static inline engine::Ref<SoundController> ins;

    static constexpr float kBridgeSoundGap = 0.3f;

    bool OnSound = true;
    bool OnMusic = true;
    bool OnVibration = true;
    engine::Ref<engine::AudioSource> BackgroundSound;
    engine::Ref<engine::AudioSource> SoundOne;
    engine::Ref<engine::AudioSource> SoundLoop;
    static inline engine::AudioClipPtr CurrentBgClip;
    engine::SequenceRef i_Hyu;
    SoundInfor hit;
    SoundInfor win;
    SoundInfor hyu;

    void ChangeSound();
    void ChangeMusic();
    void ChangeVibration();
    void ReloadSound(float volume);
    void ReloadMusic(float volume);

    void PlayBg(const engine::AudioClipPtr& clip, float volume, bool loop);
    static void PlayBackgroundSound(const engine::AudioClipPtr& clip, float volume, bool loop);
    // Without an `infor` the music channel goes back to volume 1 and stops.
    static void PlayBackgroundSound(const SoundInfor* infor, bool loop);
    static void StopBackgroundSound();
    static void ResumeBackgroundSound();

    void PlaySoundOneShot(const engine::AudioClipPtr& clip, float volume);
    static void PlaySoundOneShot(const SoundInfor& infor);
    void PlaySoundLoop(const engine::AudioClipPtr& clip, float volume);
    // The looped channel, or nothing when `infor` has no clip.
    static engine::Ref<engine::AudioSource> PlaySoundLoop(const SoundInfor& infor);
    static void StopSound();
    static void StopAll();

    void Sound_Hit();
    // The bridge-building sound with a light vibration, at most once every 0.3 s.
    void Sound_MoveBridge();
    void UI_Click() {}
    void PlayBgSound() {}

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Sequence ie_Hyu();
    static void Store(const char* key, bool on);
};

}  // namespace snowbridge
