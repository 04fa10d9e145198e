/*
 * Produces the engine's random numbers: Seed expands one value into four state words, NextU32
 * advances them, and Value and both Range forms scale its output. Callers of the Random functions
 * share one sequence, so an extra draw changes what later callers get.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    // k must lie in 1 to 31, since a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // Two successive SplitMix outputs always differ, so the state cannot become all zero, which
    // the generator would never leave.
    for (int i = 0; i < 4; i += 2) {
        std::uint64_t v = SplitMix(x);
        s_[i] = static_cast<std::uint32_t>(v);
        s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t RandomGenerator::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    // An empty range makes no draw and leaves the sequence where it was.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game use and free of modulo patterns.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    // For Range(10, 20), a draw of 0x80000000 gives r = 5 and the result 15.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.f;
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

namespace Random {
void InitState(std::uint64_t seed) {
    Engine::Current().random().Seed(seed);
}
int Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}
float Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float value() {
    return Engine::Current().random().Value();
}
}  // namespace Random

}  // namespace engine
