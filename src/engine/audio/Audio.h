#pragma once
// Audio:: reaches the current engine's audio: the output the platform sets, and the recorder that
// keeps what was played. Each Engine starts with an empty recorder and no platform output; voices go
// to the recorder always, and to the platform output too once one is set.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRecorder.h"

namespace engine::Audio {

// Hands the platform's output to the current engine; nullptr takes it away again.
void SetOutput(std::unique_ptr<AudioOutput> output);
AudioRecorder& Recorder();

// Used by AudioSource.
std::uint64_t NextVoiceId();
void Start(const AudioVoice& voice);
void SetVolume(std::uint64_t voice, float volume, bool muted);
void SetPaused(std::uint64_t voice, bool paused);
void Stop(std::uint64_t voice);

}  // namespace engine::Audio
