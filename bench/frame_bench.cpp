// Cost of one engine frame with many objects, each with one component that updates.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Times whole engine steps over objects that differ only in their component: this one adds 90 a
// second to its angle, the other overrides nothing. At 10000 objects the gap between the two
// results is therefore the price of the updates themselves.
struct Spinner : engine::Component {
    float angle = 0.f;
    void Update() override { angle += 90.f * engine::Time::deltaTime(); }
};

struct Idle : engine::Component {};

template <class C>
void FrameWithComponents(benchmark::State& state) {
    engine::EngineConfig config;
    config.echoLog = false;
    engine::Engine e(std::move(config));
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) e.scenes().activeScene().CreateGameObject("o").AddComponent<C>();
    e.Step();  // Start them all.
    for (auto _ : state) e.Step();
    // An item is one object in one frame: 1000 objects over 500 iterations count as 500000.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameUpdatingComponents(benchmark::State& state) {
    FrameWithComponents<Spinner>(state);
}
void BM_FrameIdleComponents(benchmark::State& state) {
    FrameWithComponents<Idle>(state);
}

BENCHMARK(BM_FrameUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
