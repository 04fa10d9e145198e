/*
 * Plays music, one-shot effects and one looped effect through three audio sources that Awake puts
 * on the controller's object. Start reads the switches from the preferences, and each later change
 * is stored at once. The static calls go through `ins`, while CurrentBgClip records the music last
 * asked for, even when nothing can play it.
 */
#include "audio/SoundController.h"

#include "audio/VibrationsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"

namespace snowbridge {

void SoundController::Awake() {
    if (!ins) {
        ins = this;
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
    // Both branches come here: a duplicate gets sources on its own object, and `ins` still names
    // the first controller.
    BackgroundSound = gameObject().AddComponent<engine::AudioSource>();
    SoundOne = gameObject().AddComponent<engine::AudioSource>();
    SoundLoop = gameObject().AddComponent<engine::AudioSource>();
}

void SoundController::Start() {
    // The default of 1 makes a switch that was never stored count as on.
    OnSound = engine::PlayerPrefs::GetInt(PlayerPrefKeys::SOUND, 1) == 1;
    OnMusic = engine::PlayerPrefs::GetInt(PlayerPrefKeys::MUSIC, 1) == 1;
    OnVibration = engine::PlayerPrefs::GetInt(PlayerPrefKeys::VIBRATION, 1) == 1;
}

void SoundController::Store(const char* key, bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

void SoundController::ChangeSound() {
    // Affects only effects asked for from now on; the sources are not touched here.
    OnSound = !OnSound;
    Store(PlayerPrefKeys::SOUND, OnSound);
}

void SoundController::ChangeMusic() {
    const bool wasOn = OnMusic;
    OnMusic = !OnMusic;
    if (wasOn)
        StopBackgroundSound();
    else
        ResumeBackgroundSound();
    Store(PlayerPrefKeys::MUSIC, OnMusic);
}

void SoundController::ChangeVibration() {
    OnVibration = !OnVibration;
    Store(PlayerPrefKeys::VIBRATION, OnVibration);
}

void SoundController::ReloadSound(float volume) {
    // The volume serves only as a switch: 0 is off, 0.2 or any other value is on, and the number
    // itself is not kept.
    OnSound = volume != 0.f;
    Store(PlayerPrefKeys::SOUND, OnSound);
}

void SoundController::ReloadMusic(float volume) {
    if (volume != 0.f) {
        OnMusic = true;
        Store(PlayerPrefKeys::MUSIC, true);
    } else {
        OnMusic = false;
        StopBackgroundSound();
        Store(PlayerPrefKeys::MUSIC, false);
    }
}

void SoundController::PlayBg(const engine::AudioClipPtr& /*clip*/, float volume, bool loop) {
    // With music off the channel is left exactly as it was.
    if (!OnMusic) return;
    engine::AudioSource& music = *BackgroundSound;
    music.Stop();
    // The music last asked for, which the callers have just set to the clip they pass.
    music.clip = CurrentBgClip;
    music.volume = volume;
    music.loop = loop;
    music.Play();
}

void SoundController::PlayBackgroundSound(const engine::AudioClipPtr& clip, float volume, bool loop) {
    // Set before PlayBg runs, because PlayBg takes its clip from here and not from its argument.
    CurrentBgClip = clip;
    if (ins) ins->PlayBg(clip, volume, loop);
}

void SoundController::PlayBackgroundSound(const SoundInfor* infor, bool loop) {
    SoundController* self = ins.get();
    // This branch leaves CurrentBgClip alone, so the last request is still remembered.
    if (!infor) {
        if (self) {
            self->BackgroundSound->volume = 1.f;
            self->BackgroundSound->Stop();
        }
        return;
    }
    CurrentBgClip = infor->Clip;
    if (self) self->PlayBg(infor->Clip, self->OnMusic ? infor->Volume : 0.f, loop);
}

void SoundController::StopBackgroundSound() {
    if (!ins) return;
    engine::AudioSource& music = *ins->BackgroundSound;
    music.volume = 0.f;
    // Paused rather than stopped, which lets MusicCue see that the channel still holds its loop.
    music.Pause();
}

void SoundController::ResumeBackgroundSound() {
    if (!ins) return;
    engine::AudioSource& music = *ins->BackgroundSound;
    // Undoes the zero volume that StopBackgroundSound left. The switch is not checked here;
    // ChangeMusic has turned it on before calling.
    music.volume = 1.f;
    music.Play();
}

void SoundController::PlaySoundOneShot(const engine::AudioClipPtr& clip, float volume) {
    if (!OnSound) return;
    engine::AudioSource& one = *SoundOne;
    one.clip = clip;
    one.volume = volume;
    one.PlayOneShot(clip);
}

void SoundController::PlaySoundOneShot(const SoundInfor& infor) {
    if (infor.Clip && ins) ins->PlaySoundOneShot(infor.Clip, infor.Volume);
}

void SoundController::PlaySoundLoop(const engine::AudioClipPtr& clip, float volume) {
    if (!OnSound) return;
    // There is one looped channel, so a new clip takes the place of the one before.
    engine::AudioSource& looped = *SoundLoop;
    looped.clip = clip;
    looped.volume = volume;
    looped.loop = true;
    looped.Play();
}

engine::Ref<engine::AudioSource> SoundController::PlaySoundLoop(const SoundInfor& infor) {
    if (!infor.Clip || !ins) return {};
    ins->PlaySoundLoop(infor.Clip, infor.Volume);
    // The channel is returned even when OnSound is off and nothing was started, so a result does
    // not prove that the loop plays.
    return ins->SoundLoop;
}

void SoundController::StopSound() {
    if (ins) ins->SoundOne->Stop();
}

void SoundController::StopAll() {
    StopBackgroundSound();
    StopSound();
}

void SoundController::Sound_Hit() {
    PlaySoundOneShot(hit);
}

void SoundController::Sound_MoveBridge() {
    // A held i_Hyu means the gap is still running, and calls during it are dropped, not queued.
    // Calls at 0, 0.1 and 0.35 s sound at 0 and 0.35 s.
    if (!i_Hyu) i_Hyu = StartCoroutine(ie_Hyu());
}

engine::Sequence SoundController::ie_Hyu() {
    PlaySoundOneShot(hyu);
    if (VibrationsManager* vibration = VibrationsManager::instance.get()) vibration->TriggerLightImpact();
    co_await engine::Wait(kBridgeSoundGap);
    // Opens the gate for the next call; without this the sound would play only once.
    i_Hyu.reset();
}

}  // namespace snowbridge
