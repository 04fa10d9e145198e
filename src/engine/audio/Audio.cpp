#include "engine/audio/Audio.h"

namespace engine::Audio {
void SetOutput(std::unique_ptr<AudioOutput>) {}
AudioRecorder& Recorder() {
    static AudioRecorder r;
    return r;
}
std::uint64_t NextVoiceId() { return 0; }
void Start(const AudioVoice&) {}
void SetVolume(std::uint64_t, float, bool) {}
void SetPaused(std::uint64_t, bool) {}
void Stop(std::uint64_t) {}
}  // namespace engine::Audio
