#pragma once
// The one seedable random generator of a run (xoshiro128**, the same numbers on every platform).
//
// Integer ranges exclude their upper bound; float ranges include both ends.
#include <cstdint>

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

  private:
    std::uint32_t s_[4];
};

// The current engine's generator.
namespace Random {
void InitState(std::uint64_t seed);
int Range(int min, int max);
float Range(float min, float max);
float value();
}  // namespace Random

}  // namespace engine
