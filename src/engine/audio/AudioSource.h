#pragma once
// AudioSource: a component that plays clips through the engine's audio output.
//
// The main clip (`clip`, `loop`) is played with Play() and stopped with Stop(); Pause() holds it where
// it is and the next Play() (or UnPause()) goes on from there, while Play() on a sounding source starts
// the clip over. PlayOneShot() plays a clip once on top of whatever the source plays, at `volume` times
// its scale; Stop() and Pause() act on one-shots too. `volume` and `mute` may be changed at any time:
// the play calls pass them on at once, and sounding voices take changes once a frame (after the
// frame's updates). Playing time is real time: a time scale of 0 does not hold the sound. A source that
// is disabled (or destroyed) stops, and refuses to play while disabled.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1.f;  // 0 to 1; values beyond are clamped.
    bool loop = false;
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);

    // Whether the main clip sounds (started, not paused, not at its end).
    bool isPlaying() const;
    bool isPaused() const { return main_.id != 0 && main_.paused; }
    // Seconds into the main clip (looped clips wrap).
    double time() const;
    // One-shots still sounding or paused.
    int oneShotCount() const;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        float scale = 1.f;
        bool loop = false;
        bool paused = false;
        double startedAt = 0.0;  // Real time it would have started at, pauses left out.
        double pausedAt = 0.0;
    };
    Voice StartVoice(const AudioClipPtr& what, float scale, bool looped, bool oneShot);
    static bool Ended(const Voice& v, double now);
    void StopVoice(Voice& v);
    void SetPaused(Voice& v, bool paused, double now);
    void PruneOneShots(double now);
    void SyncLevel(bool force);
    float Level(float scale) const;
    bool CanPlay(const char* what) const;

    Voice main_;
    std::vector<Voice> oneShots_;
    float sentVolume_ = 1.f;
    bool sentMute_ = false;
};

}  // namespace engine
