#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/SoundController.h"

namespace snowbridge::content {

namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
// Every clip is brought to this peak, loud enough to hear and clear of clipping.
constexpr float kPeak = 0.8f;

std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}
float TimeOf(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// A small fixed-seed noise source, apart from the game's random numbers so that making the sounds
// never changes a race.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }

  private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter; `cutoff` well below a sixth of the sample rate keeps it stable.
struct Filter {
    float low = 0.f;
    float band = 0.f;
    float high = 0.f;
    void Run(float in, float cutoff, float damping) {
        const float f = 2.f * std::sin(std::numbers::pi_v<float> * cutoff / kRate);
        low += f * band;
        high = in - low - damping * band;
        band += f * high;
    }
};

// Rises over `attack` seconds, then falls away with time constant `decay`.
float Envelope(float t, float attack, float decay) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Scales to the common peak and softens the first and last milliseconds so no clip starts or ends on
// a click.
std::vector<float> Finish(std::vector<float> s) {
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0.f)
        for (float& v : s) v *= kPeak / peak;
    const std::size_t edge = std::min(Samples(0.004f), s.size() / 2);
    for (std::size_t i = 0; i < edge; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(edge);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    return s;
}

constexpr float kThumpLength = 0.28f;
constexpr float kArpeggioStep = 0.1f;
constexpr float kArpeggioLength = kArpeggioStep * 3.f + 0.55f;
constexpr float kWhooshLength = 0.38f;
constexpr float kFootstepGap = 0.4f;
constexpr float kFootstepsLength = 2.f * kFootstepGap;

std::vector<float> Thump() {
    std::vector<float> s(Samples(kThumpLength));
    Noise noise(0x5eed0001u);
    Filter soft;
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // The pitch drops fast, which the ear takes for a body landing rather than a tone.
        const float pitch = 55.f + 95.f * std::exp(-t / 0.03f);
        phase += kTwoPi * pitch / kRate;
        const float body = std::sin(phase) * Envelope(t, 0.004f, 0.07f);
        soft.Run(noise.Next(), 900.f, 1.2f);
        const float puff = soft.low * Envelope(t, 0.002f, 0.025f) * 0.6f;
        s[i] = body + puff;
    }
    return Finish(std::move(s));
}

std::vector<float> Arpeggio() {
    // C major rising to the octave; the last note rings on.
    constexpr float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    constexpr float step = kArpeggioStep;
    std::vector<float> s(Samples(kArpeggioLength));
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        const float start = step * static_cast<float>(n);
        const float decay = n + 1 == std::size(notes) ? 0.18f : 0.09f;
        for (std::size_t i = Samples(start); i < s.size(); ++i) {
            const float t = TimeOf(i) - start;
            const float env = Envelope(t, 0.006f, decay);
            const float w = kTwoPi * notes[n] * t;
            // A few soft harmonics make a bell rather than a beep.
            s[i] += env * (std::sin(w) + 0.3f * std::sin(2.f * w) + 0.1f * std::sin(3.f * w));
        }
    }
    return Finish(std::move(s));
}

std::vector<float> Whoosh() {
    const float length = kWhooshLength;
    std::vector<float> s(Samples(length));
    Noise noise(0x5eed0002u);
    Filter air;
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float u = t / length;
        const float cutoff = 400.f + 2600.f * u * u;
        air.Run(noise.Next(), cutoff, 0.5f);
        phase += kTwoPi * (300.f + 600.f * u) / kRate;
        const float swell = std::sin(std::numbers::pi_v<float> * u);
        s[i] = swell * swell * (air.band + 0.15f * std::sin(phase));
    }
    return Finish(std::move(s));
}

std::vector<float> Footsteps() {
    // Two steps in a loop; each has died away before the next, so the loop joins on silence.
    constexpr float stepGap = kFootstepGap;
    std::vector<float> s(Samples(kFootstepsLength));
    Noise noise(0x5eed0003u);
    for (int step = 0; step < 2; ++step) {
        const float start = 0.01f + stepGap * static_cast<float>(step);
        // The second foot lands a little softer and lower, as feet do.
        const float tone = step == 0 ? 1.f : 0.85f;
        Filter crunch;
        Filter thud;
        float soft = 0.f;
        for (std::size_t i = Samples(start); i < Samples(start + 0.3f) && i < s.size(); ++i) {
            const float t = TimeOf(i) - start;
            const float env = Envelope(t, 0.01f, 0.05f);
            // Snow crunches as a rattle of tiny grains breaking: sparse random clicks, thinning out.
            const float chance = 0.5f * (noise.Next() + 1.f);
            const float grain = chance < 0.3f * env ? noise.Next() : 0.f;
            // Rounded a little, so a grain is a tick and not a click.
            soft += 0.35f * (grain + 0.2f * noise.Next() - soft);
            crunch.Run(soft, 2600.f * tone, 0.8f);
            thud.Run(noise.Next(), 160.f * tone, 1.4f);
            s[i] += env * (crunch.band + 2.5f * thud.low);
        }
    }
    return Finish(std::move(s));
}

}  // namespace

Sounds Sounds::Make() {
    Sounds s;
    // Made when first played: a headless run never plays them.
    s.hit = engine::AudioClip::Make("hit", Samples(kThumpLength), Thump);
    s.win = engine::AudioClip::Make("win", Samples(kArpeggioLength), Arpeggio);
    s.hyu = engine::AudioClip::Make("hyu", Samples(kWhooshLength), Whoosh);
    s.footstep = engine::AudioClip::Make("footstep", Samples(kFootstepsLength), Footsteps);
    return s;
}

const Sounds& Sounds::Shared() {
    static const Sounds sounds = Make();
    return sounds;
}

void Sounds::SetUp(SoundController& controller) const {
    controller.hit = {hit, kHitVolume};
    controller.win = {win, kWinVolume};
    controller.hyu = {hyu, kHyuVolume};
}

}  // namespace snowbridge::content
