/*
 * Builds the subsystems, drives them through each frame in a fixed order and takes them down
 * again. A global pointer marks the current engine; it is set before the subsystems are made and
 * cleared last in the destructor, so an OnDestroy run from there still reaches the engine through
 * Current. Component calls made here go through CallbackGuard, so one that throws does not cut the
 * frame short. Closing registry holes and collecting sequences wait for the end of the frame,
 * after the walks over the live lists.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/CallbackGuard.h"
#include "engine/device/Device.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Slack when counting fixed steps, so that 0.02 s of frame time makes exactly one step.
constexpr double kFixedSlack = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : random_(config.seed) {
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
    log_.setEcho(config.echoLog);
    registry_.setHasView(config.view);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    input_ = std::make_unique<PointerInput>();
    prefs_ = std::make_unique<PrefsStore>(config.prefsPath, log_, config.prefsGuest);
    device_ = config.device ? std::move(config.device) : std::make_unique<HeadlessDevice>();
    scenes_ = std::make_unique<SceneManager>(registry_);
}

Engine::~Engine() {
    // Objects go first, while every subsystem their OnDestroy may touch is still there.
    scenes_->DestroyEverything();
    tweens_->Clear();
    scheduler_->StopEverything();
    scheduler_->Collect();
    physics_->Clear();
    prefs_->FlushIfDirty();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no Engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Step(float realSeconds) {
    realSeconds = std::max(0.f, realSeconds);
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = realSeconds;
    clock_.unscaledTime += realSeconds;
    // A frame of 0.5 s at time scale 2 advances game time by 1/3 * 2, about 0.667 s, while the
    // unscaled values above keep the full 0.5.
    clock_.deltaTime = std::min(realSeconds, Clock::kMaximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    scenes_->BeginFrame();
    registry_.RunStarts();
    input_->BeginFrame();

    clock_.fixedAccumulator += clock_.deltaTime;
    // Time short of a step carries over: with frames of 1/60 s the first leaves 0.0167 and runs no
    // step, the second reaches 0.0333, runs one and leaves 0.0133. At time scale 0 nothing
    // accumulates.
    while (clock_.fixedAccumulator + kFixedSlack >= Clock::kFixedDeltaTime) {
        clock_.fixedAccumulator -= Clock::kFixedDeltaTime;
        clock_.fixedTime += Clock::kFixedDeltaTime;
        clock_.inFixedStep = true;
        registry_.ForEachLive(ComponentRegistry::Pass::FixedUpdate, [](Component& c) {
            CallbackGuard::Run(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
        physics_->Step(Clock::kFixedDeltaTime);
        scheduler_->TickFixed();
        // Must be cleared before Update, which would otherwise read the fixed step as its delta
        // time.
        clock_.inFixedStep = false;
    }

    registry_.ForEachLive(ComponentRegistry::Pass::Update,
                          [](Component& c) { CallbackGuard::Run(c, "Update", [&] { c.Update(); }); });
    scheduler_->Tick();
    tweens_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);
    registry_.ForEachLive(ComponentRegistry::Pass::LateUpdate,
                          [](Component& c) { CallbackGuard::Run(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    if (renderHook_) renderHook_();
    EndOfFrame();
}

void Engine::EndOfFrame() {
    // Comes before Compact, so that holes left by components destroyed here are counted in the
    // same frame.
    scenes_->EndOfFrame();
    registry_.Compact();
    scheduler_->Collect();
    prefs_->FlushIfDirty();
}

void Engine::RunFrames(int frames, float realSeconds) {
    // A quit requested during a frame lets that frame finish and prevents the next one.
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(realSeconds);
}

void Engine::RunFor(float seconds) {
    // Rounds to the nearest whole frame: 1 s gives 60 frames, 0.01 s gives one and 0.005 s gives
    // none.
    const auto frames = static_cast<int>(std::llround(static_cast<double>(seconds) / kHeadlessStep));
    RunFrames(frames);
}

template <class Fn>
void Engine::Broadcast(Fn&& fn) {
    // Every awake component hears device events, as long as its object is active.
    std::vector<Ref<Component>> targets;
    // Gathered before any call, since a handler may add components and make all() reallocate under
    // the walk. Removed components leave null slots here, and a disabled component is passed over
    // even when its object is active.
    for (Component* c : registry_.all())
        if (c && c->isActiveAndEnabled()) targets.emplace_back(*c);
    for (auto& ref : targets)
        if (Component* c = ref.get()) fn(*c);
}

void Engine::SetPaused(bool paused) {
    Broadcast([paused](Component& c) {
        CallbackGuard::Run(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
    // Saved after the broadcast, so that preferences written in OnApplicationPause are included;
    // resuming saves nothing.
    if (paused) prefs_->Save();
}

void Engine::SetFocused(bool focused) {
    Broadcast([focused](Component& c) {
        CallbackGuard::Run(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the broadcast, so a handler that calls Quit again returns at once and each
    // component is told once.
    quitRequested_ = true;
    Broadcast(
        [](Component& c) { CallbackGuard::Run(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    prefs_->Save();
}

}  // namespace engine
