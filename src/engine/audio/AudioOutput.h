#pragma once
// AudioOutput: where sounding voices go. The platform mixes them to the speaker; AudioRecorder keeps
// them for tests and bots. A voice is one playing of a clip by a source: started once, then changed,
// paused and stopped by id until it ends. A voice that is not looped ends by itself after its clip;
// the output is not told.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioVoice {
    std::uint64_t id = 0;
    std::uint64_t source = 0;  // The instance id of the AudioSource that plays it.
    AudioClipPtr clip;
    float volume = 1.f;  // 0 to 1, the source's volume times a one-shot's scale.
    bool loop = false;
    bool muted = false;
    bool oneShot = false;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual void Start(const AudioVoice& voice) = 0;
    virtual void SetVolume(std::uint64_t voice, float volume, bool muted) = 0;
    virtual void SetPaused(std::uint64_t voice, bool paused) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
};

}  // namespace engine
