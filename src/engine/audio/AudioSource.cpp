/*
 * Plays one main voice and a list of one-shots, and times each of them itself because the output
 * does not tell when a voice ends. Id 0 marks an empty voice; StartVoice makes a filled one and
 * StopVoice empties it again. SyncLevel compares volume and mute with what was last sent, so a
 * change goes out once, either from a play call or from LateUpdate.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
double Now() {
    return Engine::Current().clock().unscaledTime;
}

// NaN needs the test because std::clamp would let it through; infinity becomes 0 as well, not 1.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

float AudioSource::Level(float scale) const {
    // The volume is clamped before scaling, so a volume of 2 at scale 0.5 gives 0.5 and not 1.
    return Clamp01(Clamp01(volume) * scale);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::Log(std::string("AudioSource on '") + name() + "': " + what + " refused, the source is disabled");
    return false;
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& what, float scale, bool looped, bool oneShot) {
    Voice v;
    v.id = Audio::NextVoiceId();
    v.clip = what;
    v.scale = scale;
    v.loop = looped;
    v.startedAt = Now();
    Audio::Start(*this, AudioVoice{v.id, instanceId(), what, Level(scale), looped, mute, oneShot});
    return v;
}

bool AudioSource::Ended(const Voice& v, double now) {
    // The id comes first because an empty voice has no clip to ask for its length. A paused voice
    // has not ended, however long it is held.
    return v.id == 0 || (!v.paused && !v.loop && now - v.startedAt >= v.clip->length());
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id != 0) Audio::Stop(v.id);
    v = Voice{};
}

void AudioSource::SetPaused(Voice& v, bool paused, double now) {
    // Skipping a voice already in the wanted state keeps `pausedAt` at the first pause and stops a
    // second resume from shifting the start again.
    if (v.id == 0 || v.paused == paused) return;
    if (paused)
        v.pausedAt = now;
    else
        v.startedAt += now - v.pausedAt;
    v.paused = paused;
    Audio::SetPaused(v.id, paused);
}

void AudioSource::PruneOneShots(double now) {
    std::erase_if(oneShots_, [&](const Voice& v) { return Ended(v, now); });
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    SyncLevel(false);
    // Goes on only if `clip` and `loop` are still those the voice was started with; after a change
    // the held voice is dropped and the new clip starts from its beginning.
    if (isPaused() && main_.clip == clip && main_.loop == loop) {
        SetPaused(main_, false, Now());
        for (Voice& v : oneShots_) SetPaused(v, false, Now());
        return;
    }
    // Comes before the clip test, so Play with no clip set still ends the old main voice.
    StopVoice(main_);
    if (clip) main_ = StartVoice(clip, 1.f, loop, false);
}

void AudioSource::Pause() {
    const double now = Now();
    // A main voice that has run out is cleared before pausing; marked as paused, it would make the
    // next Play resume at its end instead of starting over.
    if (Ended(main_, now)) main_ = Voice{};
    SetPaused(main_, true, now);
    PruneOneShots(now);
    for (Voice& v : oneShots_) SetPaused(v, true, now);
}

void AudioSource::UnPause() {
    const double now = Now();
    SetPaused(main_, false, now);
    for (Voice& v : oneShots_) SetPaused(v, false, now);
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::Log("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    SyncLevel(false);
    // Finished one-shots are dropped here and in Pause, so the list does not grow with every shot.
    PruneOneShots(Now());
    oneShots_.push_back(StartVoice(oneShot, Clamp01(volumeScale), false, true));
}

bool AudioSource::isPlaying() const {
    return main_.id != 0 && !main_.paused && !Ended(main_, Now());
}

double AudioSource::time() const {
    if (main_.id == 0) return 0.0;
    const double length = main_.clip->length();
    // While paused the time is measured up to `pausedAt`, so it stands still. Five seconds into a
    // clip of 2 seconds this gives 1 when looped and 2 when not; a looped clip of length 0 skips
    // fmod, which would give NaN.
    const double t = (main_.paused ? main_.pausedAt : Now()) - main_.startedAt;
    if (main_.loop && length > 0.0) return std::fmod(t, length);
    return std::min(t, length);
}

int AudioSource::oneShotCount() const {
    const double now = Now();
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !Ended(v, now); }));
}

void AudioSource::SyncLevel(bool force) {
    if (!force && volume == sentVolume_ && mute == sentMute_) return;
    // Stored even when nothing sounds: a voice started later takes the current level in StartVoice
    // and needs no update.
    sentVolume_ = volume;
    sentMute_ = mute;
    const double now = Now();
    if (!Ended(main_, now)) Audio::SetVolume(main_.id, Level(main_.scale), mute);
    for (const Voice& v : oneShots_)
        if (!Ended(v, now)) Audio::SetVolume(v.id, Level(v.scale), mute);
}

void AudioSource::LateUpdate() {
    SyncLevel(false);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
