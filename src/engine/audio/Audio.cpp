/*
 * Passes each voice call to the current engine's recorder and then to the platform output if one
 * is set, fetching the registry anew every time so that a change of engine is noticed first.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioRegistry.h"
#include "engine/core/Engine.h"

namespace engine::Audio {

void SetOutput(std::unique_ptr<AudioOutput> output) {
    AudioRegistry::Current().output = std::move(output);
}

AudioOutput* Output() {
    return AudioRegistry::Current().output.get();
}

AudioRecorder& Recorder() {
    return AudioRegistry::Current().recorder;
}

std::uint64_t NextVoiceId() {
    // Unique over the whole run, so a voice id never names two voices even across engines.
    static std::uint64_t next = 0;
    // Incremented before it is returned, so the first id is 1 and 0 stays free for AudioSource to
    // mark an empty voice.
    return ++next;
}

void Start(Component& source, const AudioVoice& voice) {
    AudioRegistry& r = AudioRegistry::Current();
    // Noted on every start, since the registry later judges by the sources still alive whether the
    // engine is the same.
    r.NoteSource(source);
    r.recorder.Start(voice);
    if (r.output) r.output->Start(voice);
}

void SetVolume(std::uint64_t voice, float volume, bool muted) {
    AudioRegistry& r = AudioRegistry::Current();
    r.recorder.SetVolume(voice, volume, muted);
    if (r.output) r.output->SetVolume(voice, volume, muted);
}

void SetPaused(std::uint64_t voice, bool paused) {
    AudioRegistry& r = AudioRegistry::Current();
    r.recorder.SetPaused(voice, paused);
    if (r.output) r.output->SetPaused(voice, paused);
}

void Stop(std::uint64_t voice) {
    AudioRegistry& r = AudioRegistry::Current();
    r.recorder.Stop(voice);
    if (r.output) r.output->Stop(voice);
}

}  // namespace engine::Audio
