#pragma once
// AudioRecorder: the headless output. Keeps every voice started, in order, with a count per clip name,
// and which voices still sound (started, neither stopped nor paused, and looped or not yet at the end
// of their clip in real time).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioRecorder final : public AudioOutput {
  public:
    struct Played {
        std::string clip;
        float volume = 1.f;
        bool loop = false;
        bool muted = false;
        bool oneShot = false;
        std::uint64_t source = 0;
        std::int64_t frame = 0;  // The engine frame it started in.
    };

    void Start(const AudioVoice& voice) override;
    void SetVolume(std::uint64_t voice, float volume, bool muted) override;
    void SetPaused(std::uint64_t voice, bool paused) override;
    void Stop(std::uint64_t voice) override;

    // Every start, in order.
    const std::vector<Played>& played() const { return played_; }
    // Starts of the clip with this name.
    int Count(std::string_view clip) const;
    int total() const { return static_cast<int>(played_.size()); }
    // Voices of this clip that sound now; muted ones count.
    int Sounding(std::string_view clip) const;
    // The volume and mute of the newest sounding voice of this clip; false when none sounds.
    bool Level(std::string_view clip, float& volume, bool& muted) const;
    void Clear();

  private:
    struct Live {
        std::string clip;
        double length = 0.0;
        bool loop = false;
        bool paused = false;
        float volume = 1.f;
        bool muted = false;
        double startedAt = 0.0;  // Real time it would have started at, pauses left out.
        double pausedAt = 0.0;
    };
    bool Sounds(const Live& v, double now) const;
    void Prune(double now);

    std::vector<Played> played_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::uint64_t, Live> live_;
};

}  // namespace engine
