#pragma once
// Scene: owns every game object in it, at any depth of the hierarchy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    // The first active object with this name, or the object at a path "root/child/...".
    GameObject* Find(std::string_view nameOrPath) const;

    // Destroys every object of the scene at once, with OnDisable and OnDestroy.
    void DestroyAll();

    // The sky drawn behind everything (a material of kind Sky).
    MaterialPtr skybox;

  private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend void Destroy(GameObject&);
    friend void DontDestroyOnLoad(GameObject&);
    friend void DestroyImmediate(GameObject&);

    // Moves `root` and its descendants into `target`, which takes over owning them.
    void MoveTree(GameObject& root, Scene& target);
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void DestroyTreeNow(GameObject& root);
    // Runs OnDisable and OnDestroy for a tree and marks it; RemoveTornDown then frees every marked object.
    void TearDown(GameObject& root);
    void RemoveTornDown(std::size_t from = 0);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Deferred destroy: the object (with its children) or the component is removed at the end of the
// frame; until then it still answers, and isDestroying() tells.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Removes at once. Safe during a traversal: the engine skips what is gone.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
// Keeps the object's whole tree alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// The first active object with this name in any loaded scene.
GameObject* FindGameObject(std::string_view name);

}  // namespace engine
