#include "platform/SdlAudioOutput.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <span>

#include "engine/core/Log.h"

namespace engine {

// SDL calls this on its audio thread. `userdata` is the output, which outlives the device: the
// device is closed (SDL waits for a running pull) before the output goes. The channel count is set
// before the device is unpaused and not changed while it plays.
void SdlAudioOutput::Pull(void* userdata, std::uint8_t* stream, int len) {
    auto& self = *static_cast<SdlAudioOutput*>(userdata);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
    self.mixer_.Mix(out, self.channels_);
}

namespace {

#ifndef __EMSCRIPTEN__
void Silent(const char*, int, const char*, int, const char*, ...) {}
#endif

// While SDL looks for a sound card, libasound writes its own complaints about every card it cannot
// find straight to the terminal; the one line below says what matters. SDL loads the same library,
// so a quiet handler set here holds for its probe too. Without libasound there is nothing to quiet.
void QuietAlsa() {
#ifndef __EMSCRIPTEN__  // A browser has no libasound, and loading a library there ends the program.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
        return true;  // Kept loaded: SDL uses it from here on.
    }();
    (void)done;
#endif
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    QuietAlsa();
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    if (out->OpenDevice()) return out;
    const std::string why = SDL_GetError();
    out->Close();
    out->FallBack(why);
    return out;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Unopened() {
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->state_ = State::Unopened;
    return out;
}

void SdlAudioOutput::OpenInBackground() {
    if (state_ != State::Unopened) return;
    state_ = State::Opening;
#ifndef __EMSCRIPTEN__
    // SDL's own thread, which SDL cleans up after (its per-thread error text among it).
    opener_.reset(SDL_CreateThread(&SdlAudioOutput::OpenOnThread, "snowbridge-sound", this));
    if (opener_) return;
#endif
    OpenOnThread(this);  // No thread (a browser page has none here): the sound opens at once.
}

int SdlAudioOutput::OpenOnThread(void* self) {
    auto& out = *static_cast<SdlAudioOutput*>(self);
    QuietAlsa();
    if (!out.OpenDevice()) {
        out.openError_ = SDL_GetError();  // SDL keeps its error per thread.
        out.Close();
    }
    out.answered_.store(true, std::memory_order_release);
    return 0;
}

void SdlAudioOutput::ThreadWaiter::operator()(SDL_Thread* thread) const {
    SDL_WaitThread(thread, nullptr);
}

bool SdlAudioOutput::Settle() {
    if (state_ != State::Opening) return settled();
    if (!answered_.load(std::memory_order_acquire)) return false;
    opener_.reset();
    state_ = State::Settled;
    // The hints and the log belong to the game's thread, so a fallback happens here.
    if (device_ == 0) FallBack(openError_);
    return true;
}

void SdlAudioOutput::FallBack(const std::string& why) {
    // An override, so that it also wins over an SDL_AUDIODRIVER naming a driver that does not work.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool dummy = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (dummy)
        Debug::Log("Audio: no sound device (" + why + "), playing into SDL's dummy driver");
    else {
        Debug::LogError("Audio: no sound device (" + why + ") and no dummy driver (" + SDL_GetError() +
                        "), sounds are dropped");
        Close();
    }
}

bool SdlAudioOutput::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 23 ms: short enough that a hit sounds with its hit, long enough not to starve.
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Only the channel count may change: SDL converts rate and format for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return false;
    channels_ = got.channels;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name != nullptr ? name : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    driver_.clear();
    channels_ = 0;
}

SdlAudioOutput::~SdlAudioOutput() {
    opener_.reset();
    Close();
}

// Without a device nothing pulls the mixer, so its queue would only grow; while one may still open,
// what it will play waits there.
void SdlAudioOutput::Start(const AudioVoice& voice) {
    if (takesVoices()) mixer_.Start(voice);
}

void SdlAudioOutput::SetVolume(std::uint64_t voice, float volume, bool muted) {
    if (takesVoices()) mixer_.SetVolume(voice, volume, muted);
}

void SdlAudioOutput::SetPaused(std::uint64_t voice, bool paused) {
    if (takesVoices()) mixer_.SetPaused(voice, paused);
}

void SdlAudioOutput::Stop(std::uint64_t voice) {
    if (takesVoices()) mixer_.Stop(voice);
}

}  // namespace engine
