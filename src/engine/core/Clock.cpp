/*
 * Answers time queries from the current engine's clock, looked up afresh on each call that needs
 * it, so those calls throw when no engine exists.
 */
#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine::Time {

float deltaTime() {
    const Clock& c = Engine::Current().clock();
    // With frames of 1/60 s, Update sees about 0.0167 while FixedUpdate sees 0.02.
    return c.inFixedStep ? Clock::kFixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime;
}
float fixedDeltaTime() {
    return Clock::kFixedDeltaTime;
}
float timeScale() {
    return Engine::Current().clock().timeScale;
}
void setTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    Engine::Current().clock().timeScale = std::max(0.f, scale);
}
float time() {
    return static_cast<float>(Engine::Current().clock().time);
}
float unscaledTime() {
    return static_cast<float>(Engine::Current().clock().unscaledTime);
}
float realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().clock().unscaledTime);
}
std::int64_t frameCount() {
    return Engine::Current().clock().frameCount;
}

}  // namespace engine::Time
