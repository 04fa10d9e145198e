#include "engine/audio/AudioRecorder.h"

namespace engine {
void AudioRecorder::Start(const AudioVoice&) {}
void AudioRecorder::SetVolume(std::uint64_t, float, bool) {}
void AudioRecorder::SetPaused(std::uint64_t, bool) {}
void AudioRecorder::Stop(std::uint64_t) {}
int AudioRecorder::Count(std::string_view) const { return 0; }
int AudioRecorder::Holding(std::string_view) const { return 0; }
void AudioRecorder::Clear() {}
}  // namespace engine
