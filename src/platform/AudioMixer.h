#pragma once
// AudioMixer: the voices that sound on the speaker, mixed into a buffer of float samples.
//
// Two threads meet here. The game's thread sends commands (Start, SetVolume, SetPaused, Stop), which
// only queue up under a short lock; the audio thread calls Mix, which takes the queued commands, applies
// them in order and mixes without holding the lock, so the game never waits for a mix. Voices belong to
// the thread that mixes. Commands for a voice that has already ended (a one-shot that ran out) are
// ignored.
//
// Volume, mute and pause changes glide over a few milliseconds instead of jumping, so that they do not
// click; a new voice starts at its volume at once, and commands that reach it before it is first heard
// (a stop, a pause, a new volume) take hold at once too. A muted voice keeps its place in time.
//
// The sum of the voices goes through a soft limiter. It follows the peak level of the mix (rising at
// once, falling back over about a tenth of a second) and turns the whole mix down so that the peak
// lands on a soft-knee curve: below the knee nothing changes, above it the level bends smoothly
// towards full scale and never passes it. Turning the level down rather than bending each sample
// keeps a loud pile of one-shots from turning into a buzz.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioMixer {
  public:
    // Voices beyond this many take the place of the oldest voice that is not looped.
    static constexpr std::size_t kMaxVoices = 64;
    // Samples over which a volume, mute or pause change glides (about 5 ms).
    static constexpr int kGlideSamples = 220;
    // The limiter passes samples up to this level unchanged.
    static constexpr float kLimiterKnee = 0.8f;

    AudioMixer();

    // From the game's thread.
    void Start(const AudioVoice& voice);
    void SetVolume(std::uint64_t voice, float volume, bool muted);
    void SetPaused(std::uint64_t voice, bool paused);
    void Stop(std::uint64_t voice);

    // From the audio thread: fills `out` with frames of `channels` interleaved samples, every channel
    // the same, at the clips' sample rate.
    void Mix(std::span<float> out, int channels);

    // Voices left after the last mix, paused ones included; safe from any thread.
    int voiceCount() const { return voiceCount_.load(std::memory_order_relaxed); }

    // The limiter's curve: the level a peak of `x` is brought to.
    static float Limit(float x);

  private:
    struct Command {
        enum class Kind { Start, Volume, Pause, Stop };
        Kind kind = Kind::Start;
        AudioVoice voice;  // Start carries all of it; the others use the id, volume and mute.
        bool paused = false;
    };
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        std::size_t position = 0;
        float volume = 1.f;
        float gain = 0.f;  // Where the glide is now.
        bool loop = false;
        bool muted = false;
        bool paused = false;
        bool stopping = false;
        bool fresh = true;  // Not mixed yet.
    };

    void Push(Command command);
    void Apply(Command& command);
    Voice* Find(std::uint64_t id);
    void Add(const AudioVoice& voice);
    // Mixes one voice into the first channel of `out`; false once the voice is over.
    bool MixVoice(Voice& v, std::span<float> out, int channels);
    float LimitNext(float x);

    std::mutex mutex_;
    std::vector<Command> pending_;  // Guarded by mutex_.
    // Audio thread only.
    std::vector<Command> taken_;
    std::vector<Voice> voices_;
    float peak_ = 0.f;  // The limiter's peak follower.
    std::atomic<int> voiceCount_{0};
};

}  // namespace engine
