#include "content/Music.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace snowbridge::content {
namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kHomeBpm = 70.f;
constexpr float kRaceBpm = 100.f;
constexpr int kBeats = 16;  // Four bars of four.

// Samples in a loop of `beats` beats at `bpm`.
std::size_t LoopLength(float bpm, int beats) {
    return static_cast<std::size_t>(std::lround(60.f / bpm * static_cast<float>(beats) * kRate));
}

float Hz(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// A loop being written: notes added past its end wrap round to its start.
class Loop {
  public:
    Loop(float bpm, int beats) : beat_(60.f / bpm), s_(LoopLength(bpm, beats)) {}

    // A soft tone: `harmonics` fall off by `brightness` each; rises over `attack` s and dies away
    // with time constant `decay`, cut after `length` s with a short release.
    void Note(float atBeat, int midi, float gain, float attack, float decay, float length, float brightness) {
        const auto start = static_cast<std::size_t>(std::lround(atBeat * beat_ * kRate));
        const auto count = static_cast<std::size_t>(std::lround(length * kRate));
        const float release = std::min(0.08f, length * 0.3f);
        // The tone turns as a phasor and the decay as a factor, so a note costs no sine per sample.
        const double step = kTwoPi * Hz(midi) / kRate;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        double re = 1.0, im = 0.0;
        const float fall = std::exp(-1.f / (decay * kRate));
        float decayed = 1.f;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            float env = t < attack ? t / attack : (decayed *= fall);
            if (t > length - release) env *= (length - t) / release;
            const auto sn = static_cast<float>(im), cs = static_cast<float>(re);
            // sin w, sin 2w and sin 3w from sin w and cos w.
            const float tone =
                sn + brightness * 2.f * sn * cs + brightness * brightness * sn * (3.f - 4.f * sn * sn);
            s_[(start + i) % s_.size()] += gain * env * tone;
            const double nextRe = re * turnCos - im * turnSin;
            im = re * turnSin + im * turnCos;
            re = nextRe;
        }
    }

    engine::AudioClipPtr Finish(const char* name) {
        float peak = 0.f;
        for (float v : s_) peak = std::max(peak, std::abs(v));
        if (peak > 0.f)
            for (float& v : s_) v *= Music::kPeak / peak;
        return engine::AudioClip::Make(name, std::move(s_));
    }

    float beat() const { return beat_; }

  private:
    float beat_;
    std::vector<float> s_;
};

// Chords as MIDI notes: root, third, fifth.
struct Chord {
    int root, third, fifth;
};

engine::AudioClipPtr Home() {
    // 70 beats a minute, four bars of four: C, A minor, F, G under a slow bell tune.
    Loop loop(kHomeBpm, kBeats);
    constexpr Chord chords[] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float at = 4.f * static_cast<float>(bar);
        const float bar_s = 4.f * loop.beat();
        // A pad that swells in and overlaps the next chord a little.
        for (int n : {c.root + 12, c.third + 12, c.fifth + 12})
            loop.Note(at, n, 0.22f, 0.9f, 2.5f, bar_s + 0.6f, 0.15f);
        loop.Note(at, c.root, 0.4f, 0.05f, 1.6f, bar_s, 0.3f);
    }
    // The tune, one note a beat or two, on the pentatonic scale of C.
    constexpr struct {
        float beat;
        int midi;
    } tune[] = {{0, 76}, {2, 79}, {3, 76}, {4, 72}, {6, 74}, {8, 77}, {10, 76}, {11, 74}, {12, 74}, {14, 71}};
    for (const auto& n : tune) loop.Note(n.beat, n.midi, 0.3f, 0.01f, 0.6f, 1.8f, 0.35f);
    return loop.Finish("music_home");
}

engine::AudioClipPtr Race() {
    // 100 beats a minute, four bars of four: F, G, E minor, A minor; a bass on every beat and a plucked
    // arpeggio on the half beats.
    Loop loop(kRaceBpm, kBeats);
    constexpr Chord chords[] = {{41, 45, 48}, {43, 47, 50}, {40, 43, 47}, {45, 48, 52}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float at = 4.f * static_cast<float>(bar);
        for (int n : {c.root + 12, c.third + 12, c.fifth + 12})
            loop.Note(at, n, 0.14f, 0.4f, 2.f, 4.f * loop.beat() + 0.3f, 0.1f);
        for (int beat = 0; beat < 4; ++beat)
            loop.Note(at + static_cast<float>(beat), beat % 2 == 0 ? c.root : c.fifth - 12, 0.45f, 0.01f,
                      0.25f, 0.5f, 0.4f);
        const int arp[] = {c.root + 24, c.third + 24, c.fifth + 24, c.third + 24};
        for (int step = 0; step < 8; ++step)
            loop.Note(at + 0.5f * static_cast<float>(step), arp[step % 4], 0.16f, 0.005f, 0.18f, 0.45f, 0.5f);
    }
    return loop.Finish("music_race");
}

// The loop's samples are written the first time something plays it: a run with no sound output, like a
// headless race, never pays for them.
engine::AudioClipPtr Deferred(const char* name, float bpm, int beats, engine::AudioClipPtr (*write)()) {
    return engine::AudioClip::Make(name, LoopLength(bpm, beats), [write] { return write()->samples(); });
}

}  // namespace

Music Music::Make() {
    return {Deferred("music_home", kHomeBpm, kBeats, Home), Deferred("music_race", kRaceBpm, kBeats, Race)};
}

const Music& Music::Shared() {
    static const Music music = Make();
    return music;
}

}  // namespace snowbridge::content
