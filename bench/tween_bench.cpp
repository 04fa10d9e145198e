// Cost of the tween phase with 10,000 running tweens, half of them Catmull-Rom walks laid out the way
// the computer racers walk (speed-based, facing along the path, only yawing), the rest moves and
// endless spins. Every tween loops for ever, so the set stays the same from frame to frame.
// The allocation counter shows that a frame of running tweens allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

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

namespace {

using namespace engine;

void StartTweens(Engine& e, int count) {
    RandomGenerator& random = e.random();
    Scene& scene = e.scenes().activeScene();
    for (int i = 0; i < count; ++i) {
        Transform& t = scene.CreateGameObject("o").transform();
        t.setPosition({random.Range(-5.f, 5.f), 0.f, random.Range(0.f, 50.f)});
        if (i % 2 == 0) {
            std::vector<Vec3> points;
            Vec3 p = t.position();
            for (int k = 0; k < 4; ++k) {
                p += Vec3(random.Range(-3.f, 3.f), random.Range(0.f, 0.5f), random.Range(1.f, 4.f));
                points.push_back(p);
            }
            Tweens::DOPath(t, std::move(points), 5.f, PathType::CatmullRom, PathMode::Full3D, 10)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .SetLookAt(0.f)
                .SetLockRotation(AxisConstraint::X | AxisConstraint::Z)
                .SetLoops(-1, LoopType::Restart);
        } else if (i % 4 == 1) {
            Tweens::DOMove(t, t.position() + Vec3(0, 2, 3), random.Range(0.5f, 2.f))
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            Tweens::DOLocalRotate(t, {360, 0, 0}, 1.f, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
        }
    }
}

EngineConfig Quiet() {
    EngineConfig config;
    config.echoLog = false;
    return config;
}

void BM_TweenPhase(benchmark::State& state) {
    Engine e(Quiet());
    const auto count = static_cast<int>(state.range(0));
    StartTweens(e, count);
    e.Step();  // Every tween takes its start values.
    const std::size_t before = g_allocations;
    for (auto _ : state) e.tweens().Update(Engine::kHeadlessStep, Engine::kHeadlessStep);
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(e.tweens().activeCount());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameWithTweens(benchmark::State& state) {
    Engine e(Quiet());
    const auto count = static_cast<int>(state.range(0));
    StartTweens(e, count);
    e.Step();
    for (auto _ : state) e.Step();
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_TweenPhase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
