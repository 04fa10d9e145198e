#pragma once
// Frame and fixed-step time of one engine. Game time is scaled by timeScale; real time is not.
// Time:: reaches the current engine's clock, as game code expects.
#include <cstdint>

namespace engine {

struct Clock {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this (a debugger stop, a slow load) counts as this long.
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    float deltaTime = 0.f;          // Scaled seconds of this frame (the fixed step inside fixed updates).
    float unscaledDeltaTime = 0.f;  // Real seconds of this frame.
    float timeScale = 1.f;
    double time = 0.0;          // Scaled seconds since start.
    double unscaledTime = 0.0;  // Real seconds since start.
    double fixedTime = 0.0;     // Scaled seconds of fixed steps run so far.
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float scale);
float time();
float unscaledTime();
float realtimeSinceStartup();
std::int64_t frameCount();
}  // namespace Time

}  // namespace engine
