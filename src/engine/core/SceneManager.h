#pragma once
// SceneManager: the scenes of the build, by name and by build index, and loading them.
//
// One scene is loaded at a time, beside the scene that holds objects kept across loads. Loading a
// scene destroys every object of the loaded one (not the kept ones) and builds the new one from its
// builder, with lifecycle calls held back until the whole scene is built.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class ComponentRegistry;

// A background load. The new scene replaces the loaded one on a later frame; until then isDone is
// false and progress climbs towards 0.9. With allowSceneActivation false it stops at 0.9 and waits.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
    bool allowSceneActivation = true;
};

class SceneManager {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(ComponentRegistry& registry);
    ~SceneManager();

    // Adds a scene to the build; its build index is its position in the order of adding.
    void AddToBuild(std::string name, SceneBuilder build);
    int sceneCountInBuild() const { return static_cast<int>(build_.size()); }
    int BuildIndexOf(std::string_view name) const;

    // Replaces the loaded scene at the end of this frame. Unknown scenes are logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, outside the frame (start-up and tests).
    void LoadSceneNow(int buildIndex);

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    std::vector<Scene*> loadedScenes() { return {active_.get(), kept_.get()}; }

    // Frame hooks called by the engine.
    void BeginFrame();
    void EndOfFrame();
    // Destroys every object in every scene (engine shutdown).
    void DestroyEverything();

    // Deferred destroys, carried out at the end of the frame.
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyComponentNow(Component& component);
    void FlushDestroys();

  private:
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;  // Null for a plain LoadScene.
        int framesLeft;
    };
    static void MarkDestroying(GameObject& object);
    void Activate(int buildIndex);
    bool Known(int buildIndex, std::string_view what) const;

    ComponentRegistry& registry_;
    std::vector<std::pair<std::string, SceneBuilder>> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<Pending> pending_;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace engine
