#pragma once
// Audio:: reaches the current engine's audio: the recorder that keeps what was played, and the
// output the platform sets. Voices go to the recorder always, and to the platform output too once one
// is set.
//
// Each Engine starts with an empty recorder and no platform output. The engine layer has no slot for
// audio, so the state is kept beside it (AudioRegistry) and is started afresh when the current engine
// is another one than before: another address, a clock that went back, or, at the same frame and
// time, every source that played gone (an engine torn down and a new one made before any step).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {
class Component;
}

namespace engine::Audio {

// Hands the platform's output to the current engine; nullptr takes it away again.
void SetOutput(std::unique_ptr<AudioOutput> output);
// The output set, or nullptr; for the current call only.
AudioOutput* Output();
AudioRecorder& Recorder();

// Used by AudioSource.
std::uint64_t NextVoiceId();
void Start(Component& source, const AudioVoice& voice);
void SetVolume(std::uint64_t voice, float volume, bool muted);
void SetPaused(std::uint64_t voice, bool paused);
void Stop(std::uint64_t voice);

}  // namespace engine::Audio
