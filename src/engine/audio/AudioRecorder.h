#pragma once
// AudioRecorder: the headless output. Keeps every voice started, in order, with a count per clip name,
// and which voices are still held (started, not stopped).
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
    // Voices of this clip started and neither stopped nor paused (ends of unlooped clips aside).
    int Holding(std::string_view clip) const;
    void Clear();

private:
    struct Held {
        std::string clip;
        bool paused = false;
    };
    std::vector<Played> played_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::uint64_t, Held> held_;
};

}  // namespace engine
