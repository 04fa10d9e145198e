#pragma once
// Placeholder until the tween library lands.
namespace engine {
class TweenManager {
public:
    void Update(float /*dt*/, float /*unscaledDt*/) {}
    void Clear() {}
};
}  // namespace engine
