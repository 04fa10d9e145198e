#pragma once
// SdlAudioOutput: the engine's voices on the speaker, through an SDL2 audio device.
//
// Open() never fails: when no device opens it falls back to SDL's "dummy" driver (which pulls and
// drops the mix at the speed of real time) and says so once in the log; when even that does not open,
// the output takes voices and drops them. The device runs the mixer on SDL's audio thread; the calls
// here only queue commands for it. Hand it to the engine with Audio::SetOutput(SdlAudioOutput::Open()).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "platform/AudioMixer.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(const AudioVoice& voice) override;
    void SetVolume(std::uint64_t voice, float volume, bool muted) override;
    void SetPaused(std::uint64_t voice, bool paused) override;
    void Stop(std::uint64_t voice) override;

    // Whether a device plays (the dummy one counts).
    bool isOpen() const { return device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), empty when none opened.
    const std::string& driver() const { return driver_; }
    bool isDummy() const { return driver_ == "dummy"; }
    int channels() const { return channels_; }
    // Voices still in the mixer after its last pull.
    int voiceCount() const { return mixer_.voiceCount(); }

  private:
    SdlAudioOutput() = default;
    bool OpenDevice();
    void Close();
    static void Pull(void* userdata, std::uint8_t* stream, int len);

    AudioMixer mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
    int channels_ = 0;
};

}  // namespace engine
