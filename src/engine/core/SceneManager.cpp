/*
 * Queues scene loads and destroys while a frame runs and carries them out in EndOfFrame, destroys
 * first. BeginFrame counts down the background loads; EndOfFrame hands the first ready request to
 * Activate, which empties the active scene and runs the next one's builder. Doomed objects and
 * components wait as Refs in two lists that FlushDestroys empties.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/sequence/Scheduler.h"

namespace engine {

namespace {
// Frames a background load takes before the new scene can be switched in.
constexpr int kAsyncLoadFrames = 2;
}  // namespace

// Marks the whole subtree at once, because only the root is queued and its descendants must also
// answer as being destroyed until the flush.
void SceneManager::MarkDestroying(GameObject& g) {
    g.destroying_ = true;
    for (Transform* c : g.transform().children()) MarkDestroying(c->gameObject());
}

// Both scenes exist from the start, so activeScene() has something to return before the first
// load. Their index of -1 matches no entry of the build.
SceneManager::SceneManager(ComponentRegistry& registry)
    : registry_(registry),
      active_(std::make_unique<Scene>("Untitled", -1)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddToBuild(std::string name, SceneBuilder build) {
    build_.emplace_back(std::move(name), std::move(build));
}

// With duplicate names the first one added wins; a later one can be reached only by its index.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].first == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Known(int buildIndex, std::string_view what) const {
    if (buildIndex >= 0 && buildIndex < sceneCountInBuild()) return true;
    Debug::LogError("scene '" + std::string(what) + "' is not in the build");
    return false;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (!Known(index, name)) return;
    pending_.push_back({index, nullptr, 0});
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Known(buildIndex, "#" + std::to_string(buildIndex))) return;
    pending_.push_back({buildIndex, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    int index = BuildIndexOf(name);
    // An unknown scene still yields an operation, but an unqueued one: its isDone stays false and
    // its progress 0.
    if (!Known(index, name)) return op;
    pending_.push_back({index, op, kAsyncLoadFrames});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Known(buildIndex, "#" + std::to_string(buildIndex))) return op;
    pending_.push_back({buildIndex, op, kAsyncLoadFrames});
    return op;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (!Known(buildIndex, "#" + std::to_string(buildIndex))) return;
    Activate(buildIndex);
}

void SceneManager::BeginFrame() {
    for (auto& p : pending_) {
        if (!p.op || p.framesLeft <= 0) continue;
        --p.framesLeft;
        // Starting from 2 frames, the first call leaves 1 and reports 0.5, the second leaves 0 and
        // reports 0.9.
        p.op->progress = p.framesLeft > 0 ? 0.5f : 0.9f;
    }
}

void SceneManager::EndOfFrame() {
    FlushDestroys();
    // The first request that is ready wins; the others stay queued.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        bool ready = !p.op || (p.framesLeft <= 0 && p.op->allowSceneActivation);
        if (!ready) continue;
        // Copied and erased before Activate, since p points into pending_ and a builder or destroy
        // callback may queue another load.
        Pending done = p;
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(done.buildIndex);
        if (done.op) {
            done.op->progress = 1.f;
            done.op->isDone = true;
        }
        break;
    }
}

void SceneManager::Activate(int buildIndex) {
    // Runs while active_ is still the old scene, so destroy callbacks find their own scene active.
    // The new one is installed before its builder runs.
    active_->DestroyAll();
    active_ = std::make_unique<Scene>(build_[static_cast<std::size_t>(buildIndex)].first, buildIndex);
    registry_.BeginBuild();
    build_[static_cast<std::size_t>(buildIndex)].second(*active_);
    registry_.EndBuild();
}

void SceneManager::DestroyEverything() {
    pending_.clear();
    active_->DestroyAll();
    kept_->DestroyAll();
}

void SceneManager::QueueDestroy(GameObject& object) {
    MarkDestroying(object);
    doomedObjects_.emplace_back(object);
}

void SceneManager::QueueDestroy(Component& component) {
    component.destroying_ = true;
    doomedComponents_.emplace_back(component);
}

void SceneManager::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    registry_.Disable(c);
    Engine::Current().scheduler().StopAll(c);
    if (c.awoken_) {
        // Cleared before the callback, so a nested destroy of the same component cannot run
        // OnDestroy twice.
        c.awoken_ = false;
        CallbackGuard::RunLogged(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    registry_.Remove(c);
    auto& list = c.gameObject().components_;
    // Searched only after OnDestroy, which may have changed the list. The erase comes last because
    // c must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::FlushDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing is queued.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapping takes a batch out, so callbacks can queue more without disturbing this loop;
        // the outer loop picks those up. Refs whose target is already gone are skipped.
        comps.swap(doomedComponents_);
        for (auto& ref : comps)
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(doomedObjects_);
        for (auto& ref : objs)
            if (GameObject* g = ref.get()) g->scene().DestroyTreeNow(*g);
    }
}

}  // namespace engine
