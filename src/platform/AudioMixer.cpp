#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kGlideStep = 1.f / static_cast<float>(AudioMixer::kGlideSamples);
// How much of the peak is kept from one sample to the next: falls to a third in 0.1 s.
const float kPeakRelease = std::exp(-1.f / (0.1f * static_cast<float>(AudioClip::kSampleRate)));

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

AudioMixer::AudioMixer() {
    // Room enough that a mix never has to grow these on the audio thread in ordinary play.
    pending_.reserve(256);
    taken_.reserve(256);
    voices_.reserve(kMaxVoices);
}

float AudioMixer::Limit(float x) {
    if (!std::isfinite(x)) return 0.f;
    const float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    // Same level and slope as the straight line at the knee, then slowly towards full scale, so that
    // louder stays louder however loud.
    const float room = 1.f - kLimiterKnee;
    const float over = a - kLimiterKnee;
    return std::copysign(std::min(kLimiterKnee + room * over / (over + room), 1.f), x);
}

float AudioMixer::LimitNext(float x) {
    if (!std::isfinite(x)) return 0.f;
    const float a = std::fabs(x);
    peak_ = std::max(a, peak_ * kPeakRelease);
    if (peak_ <= kLimiterKnee) return x;
    // |x| <= peak_, so the turned-down sample stays at or below Limit(peak_).
    return std::clamp(x * (Limit(peak_) / peak_), -1.f, 1.f);
}

void AudioMixer::Push(Command command) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(command));
}

void AudioMixer::Start(const AudioVoice& voice) {
    if (!voice.clip || voice.clip->sampleCount() == 0) return;
    Push(Command{Command::Kind::Start, voice, false});
}

void AudioMixer::SetVolume(std::uint64_t voice, float volume, bool muted) {
    AudioVoice v;
    v.id = voice;
    v.volume = volume;
    v.muted = muted;
    Push(Command{Command::Kind::Volume, std::move(v), false});
}

void AudioMixer::SetPaused(std::uint64_t voice, bool paused) {
    AudioVoice v;
    v.id = voice;
    Push(Command{Command::Kind::Pause, std::move(v), paused});
}

void AudioMixer::Stop(std::uint64_t voice) {
    AudioVoice v;
    v.id = voice;
    Push(Command{Command::Kind::Stop, std::move(v), false});
}

AudioMixer::Voice* AudioMixer::Find(std::uint64_t id) {
    for (Voice& v : voices_)
        if (v.id == id && !v.stopping) return &v;
    return nullptr;
}

void AudioMixer::Add(const AudioVoice& voice) {
    if (voices_.size() >= kMaxVoices) {
        const auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return;
        voices_.erase(oldest);
    }
    Voice v;
    v.id = voice.id;
    v.clip = voice.clip;
    v.volume = Clamp01(voice.volume);
    v.muted = voice.muted;
    v.loop = voice.loop;
    voices_.push_back(std::move(v));
}

void AudioMixer::Apply(Command& c) {
    if (c.kind == Command::Kind::Start) {
        Add(c.voice);
        return;
    }
    Voice* v = Find(c.voice.id);
    if (v == nullptr) return;
    switch (c.kind) {
        case Command::Kind::Volume:
            v->volume = Clamp01(c.voice.volume);
            v->muted = c.voice.muted;
            break;
        case Command::Kind::Pause:
            v->paused = c.paused;
            break;
        case Command::Kind::Stop:
            v->stopping = true;
            break;
        default:
            break;
    }
}

bool AudioMixer::MixVoice(Voice& v, std::span<float> out, int channels) {
    const std::vector<float>& samples = v.clip->samples();
    const std::size_t count = samples.size();
    const float target = (v.muted || v.paused || v.stopping) ? 0.f : v.volume;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    if (v.fresh) {
        // Nothing heard yet, so nothing to glide from.
        v.gain = target;
        v.fresh = false;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        if (v.gain != target) {
            v.gain += v.gain < target ? kGlideStep : -kGlideStep;
            // Snapped when close, so rounding never adds a step: a full glide takes kGlideSamples.
            if (std::fabs(v.gain - target) < 0.5f * kGlideStep) v.gain = target;
        } else if (target == 0.f) {
            // Faded out: a stopped voice is over, a paused one waits where it is.
            if (v.stopping) return false;
            if (v.paused) return true;
        }
        out[f * static_cast<std::size_t>(channels)] += samples[v.position] * v.gain;
        if (++v.position == count) {
            if (!v.loop) return false;
            v.position = 0;
        }
    }
    return !(v.stopping && v.gain == 0.f);
}

void AudioMixer::Mix(std::span<float> out, int channels) {
    {
        const std::lock_guard lock(mutex_);
        std::swap(pending_, taken_);
    }
    for (Command& c : taken_) Apply(c);
    // Cleared here, on the audio thread, so the game's thread gets back an empty queue with its room.
    taken_.clear();

    std::fill(out.begin(), out.end(), 0.f);
    if (channels < 1) {
        voiceCount_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
        return;
    }
    std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, channels); });

    const std::size_t step = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i + step <= out.size(); i += step) {
        const float s = LimitNext(out[i]);
        for (std::size_t c = 0; c < step; ++c) out[i + c] = s;
    }
    voiceCount_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
}

}  // namespace engine
