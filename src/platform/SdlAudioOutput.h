#pragma once
// SdlAudioOutput: the engine's voices on the speaker, through an SDL2 audio device.
//
// Open() never fails: when no device opens it falls back to SDL's "dummy" driver (which pulls and
// drops the mix at the speed of real time) and says so once in the log; when even that does not open,
// the output takes voices and drops them. The device runs the mixer on SDL's audio thread; the calls
// here only queue commands for it. Hand it to the engine with Audio::SetOutput(SdlAudioOutput::Open()).
//
// A sound server can take a tenth of a second to answer, which the first picture of a window should
// not wait for: Unopened() gives an output whose voices wait in the mixer, OpenInBackground() opens
// the device on a thread of its own, and Settle(), asked now and then from the game's thread, finishes
// the opening once the device has answered (falling back and logging as Open() does); the waiting
// voices then sound.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "platform/AudioMixer.h"

struct SDL_Thread;

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    static std::unique_ptr<SdlAudioOutput> Open();
    static std::unique_ptr<SdlAudioOutput> Unopened();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(const AudioVoice& voice) override;
    void SetVolume(std::uint64_t voice, float volume, bool muted) override;
    void SetPaused(std::uint64_t voice, bool paused) override;
    void Stop(std::uint64_t voice) override;

    // Starts opening the device on a thread of its own; only once, and only on an unopened output.
    void OpenInBackground();
    // True once the device has answered and the opening is finished (at once for Open()); until then
    // isOpen() is false, the driver empty and the channels 0.
    bool Settle();
    bool settled() const { return state_ == State::Settled; }

    // Whether a device plays (the dummy one counts).
    bool isOpen() const { return settled() && device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), empty when none opened.
    const std::string& driver() const { return settled() ? driver_ : kNoDriver; }
    bool isDummy() const { return driver() == "dummy"; }
    int channels() const { return settled() ? channels_ : 0; }
    // Voices still in the mixer after its last pull.
    int voiceCount() const { return mixer_.voiceCount(); }

  private:
    enum class State { Unopened, Opening, Settled };
    inline static const std::string kNoDriver;

    SdlAudioOutput() = default;
    bool OpenDevice();
    // After the device did not open (`why`): SDL's dummy driver, else nothing.
    void FallBack(const std::string& why);
    void Close();
    // Whether commands go to the mixer: while a device may still open, or once one has.
    bool takesVoices() const { return !settled() || device_ != 0; }
    static void Pull(void* userdata, std::uint8_t* stream, int len);
    static int OpenOnThread(void* self);

    AudioMixer mixer_;
    State state_ = State::Settled;  // Game thread only.
    // While opening, the opener alone touches the device's fields below; `answered_` hands them back.
    struct ThreadWaiter {
        void operator()(SDL_Thread* thread) const;
    };
    std::unique_ptr<SDL_Thread, ThreadWaiter> opener_;
    std::atomic<bool> answered_{false};
    std::string openError_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
    int channels_ = 0;
};

}  // namespace engine
