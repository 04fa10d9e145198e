#pragma once
// Engine: one running game world and the frame loop that drives it.
//
// An Engine owns the scenes and every subsystem (clock, scheduler, tweens, physics, input,
// preferences, device, log, random). Constructing one makes it the current engine, the one that the
// static facades (Time::, Random::, Debug::, Instantiate, Destroy, ...) reach; only one exists at a
// time. Step() runs one frame in this order:
//
//   1. clock advances (game time scaled by timeScale, real time not)
//   2. background scene loads move on
//   3. Start for components that became live before this frame
//   4. input: the pointer's events of this frame
//   5. fixed steps of 0.02 s game time, as many as the frame covers, each:
//        FixedUpdate, physics (rigid bodies, trigger enter/exit), fixed-step waits
//   6. Update
//   7. timed sequences (game time, real time, next frame, conditions)
//   8. tweens
//   9. LateUpdate
//  10. render hook
//  11. end of frame: deferred destroys, finished sequences freed, preferences saved if changed,
//      a requested scene load carried out
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"

namespace engine {

class Scheduler;
class TweenManager;
class PhysicsWorld;
class PointerInput;
class PrefsStore;

struct EngineConfig {
    std::uint64_t seed = 1;
    // Where the preference store lives; empty keeps it in memory only.
    std::string prefsPath;
    // Another running game holds the store's folder: read the file, never write it.
    bool prefsGuest = false;
    // Device facts; a HeadlessDevice when none is given.
    std::unique_ptr<Device> device;
    bool echoLog = true;
    // Something draws the frames (a window, a screenshot, a dump of the UI). Without a view the
    // view-only components get no per-frame calls.
    bool view = true;
};

class Engine {
  public:
    static constexpr float kHeadlessStep = 1.f / 60.f;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame that took `realSeconds` of real time.
    void Step(float realSeconds = kHeadlessStep);
    void RunFrames(int frames, float realSeconds = kHeadlessStep);
    // Frames of kHeadlessStep until `seconds` of real time have passed.
    void RunFor(float seconds);

    // What the device reports; passed on to every live component.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Tells components the app is quitting and saves the preferences. Does not stop the loop:
    // whoever runs it reads quitRequested().
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    RandomGenerator& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    PointerInput& input() { return *input_; }
    PrefsStore& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    bool hasView() const { return registry_.hasView(); }

  private:
    template <class Fn>
    void Broadcast(Fn&& fn);
    void EndOfFrame();

    Log log_;
    Clock clock_;
    RandomGenerator random_;
    ComponentRegistry registry_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerInput> input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<SceneManager> scenes_;
    std::function<void()> renderHook_;
    bool quitRequested_ = false;
};

}  // namespace engine
