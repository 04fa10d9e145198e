#pragma once
// Placeholder until pointer input lands.
namespace engine {
class PointerInput {
public:
    void BeginFrame() {}
};
}  // namespace engine
