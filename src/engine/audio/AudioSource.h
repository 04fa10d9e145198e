#pragma once
// AudioSource: a component that plays clips through the engine's audio output.
//
// The main clip (`clip`, `loop`) is played with Play() and stopped with Stop(); Pause() holds it where
// it is and the next Play() (or UnPause()) goes on from there. PlayOneShot() plays a clip once on top
// of whatever the source plays, at `volume` times its scale; Stop() and Pause() act on one-shots too.
// `volume` and `mute` may be changed at any time and reach sounding voices once a frame. Playing time
// is real time: a time scale of 0 does not hold the sound. Disabling or destroying the source stops it.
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

    // Whether the main clip sounds (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return main_.id != 0 && main_.paused; }
    // Seconds into the main clip.
    double time() const;
    // One-shots still sounding.
    int oneShotCount() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        bool loop = false;
        bool paused = false;
        double startedAt = 0.0;  // Real time the voice would have started at, pauses left out.
        double pausedAt = 0.0;
    };
    bool Sounding(const Voice& v, double now) const;
    void StopVoice(Voice& v);
    void PauseVoice(Voice& v, double now);
    void ResumeVoice(Voice& v, double now);
    void SyncVolume();
    float Effective(float scale) const;

    Voice main_;
    std::vector<Voice> oneShots_;
    std::vector<float> oneShotScales_;
    float sentVolume_ = -1.f;
    bool sentMute_ = false;
};

}  // namespace engine
