#pragma once
// Placeholder until collision lands.
namespace engine {
class PhysicsWorld {
public:
    void Step(float /*dt*/) {}
    void Clear() {}
};
}  // namespace engine
