// Cost of one pull of the speaker mixer: 1024 stereo frames (what the SDL device asks for each time)
// with 1 to 64 looped voices, and one volume change queued from the game's side before every pull.
// The allocation counter shows that a pull, which runs on the audio thread, allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/AudioMixer.h"

namespace {
std::size_t g_allocations = 0;
}  // namespace

// GCC takes the replaced pair for a mismatch of new and free; it is the matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace engine;

void BM_MixerPull(benchmark::State& state) {
    const auto voices = static_cast<std::uint64_t>(state.range(0));
    AudioMixer mixer;
    // Clips of different lengths, so the loops wrap at different places.
    std::vector<AudioClipPtr> clips;
    for (std::uint64_t i = 0; i < voices; ++i) {
        std::vector<float> samples(4000 + 37 * i);
        for (std::size_t s = 0; s < samples.size(); ++s) samples[s] = (s % 100 < 50 ? 0.2f : -0.2f);
        clips.push_back(AudioClip::Make("loop", std::move(samples)));
        AudioVoice v;
        v.id = i + 1;
        v.clip = clips.back();
        v.loop = true;
        mixer.Start(v);
    }
    std::vector<float> out(2 * 1024);
    mixer.Mix(out, 2);
    float volume = 1.f;
    std::size_t allocations = 0;
    for (auto _ : state) {
        volume = volume > 0.5f ? 0.4f : 0.9f;
        mixer.SetVolume(1, volume, false);
        const std::size_t before = g_allocations;
        mixer.Mix(out, 2);
        allocations += g_allocations - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/pull"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["voices"] = static_cast<double>(mixer.voiceCount());
}
BENCHMARK(BM_MixerPull)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

}  // namespace
