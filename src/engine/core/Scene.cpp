/*
 * Owns a scene's objects and handles their creation, lookup, moves between scenes and destruction.
 * Transforms hold the tree shape, while objects_ is a flat list of roots and children in which
 * each object's sceneIndex_ must equal its position. Immediate destruction has two stages:
 * TearDown runs the callbacks while the objects still exist, then RemoveTornDown unregisters and
 * frees the marked ones. Destroy only queues its target with the scene manager.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/sequence/Scheduler.h"

namespace engine {

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    // A child goes into its parent's scene, even if that is not this one, so a tree stays within
    // one scene.
    Scene& home = parent ? parent->gameObject().scene() : *this;
    auto owned = std::make_unique<GameObject>(home, std::move(name));
    GameObject& g = *owned;
    home.Adopt(std::move(owned));
    if (parent) g.transform().SetParent(parent, false);
    return g;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    // For "A/B/C", roots named "A" are each asked for "B/C" until one has it. Unlike the plain
    // name search below, this branch does not itself check for inactive or dying objects.
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (GameObject* root : GetRootGameObjects())
            if (root->name() == head)
                if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1)))
                    return &t->gameObject();
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    const auto index = static_cast<std::size_t>(object.sceneIndex_);
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing shifts every later object down by one, so their indices must follow.
    for (std::size_t i = index; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = static_cast<int>(i);
    owned->sceneIndex_ = -1;
    return owned;
}

void Scene::MoveTree(GameObject& root, Scene& target) {
    if (&target == this) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Transform links are left alone, so the tree keeps its shape; root should have no parent that
    // stays behind.
    for (GameObject* g : tree) target.Adopt(Take(*g));
}

void Scene::TearDown(GameObject& root) {
    ComponentRegistry& registry = Engine::Current().registry();
    Scheduler& scheduler = Engine::Current().scheduler();
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Refs, because a callback may free part of the tree, for instance by immediately destroying
    // an ancestor of root.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // The whole tree is marked before any callback runs, so a callback that calls Destroy or
    // DestroyImmediate on one of these objects returns at once.
    for (GameObject* g : tree) g->destroying_ = g->tearingDown_ = true;
    // OnDisable for everything first, then OnDestroy, parents before children.
    for (auto& ref : refs)
        if (GameObject* g = ref.get())
            for (const auto& c : g->components_) {
                // Marked before Disable, so GetComponent already passes over it during any
                // callback that follows.
                c->destroying_ = true;
                registry.Disable(*c);
                scheduler.StopAll(*c);
            }
    for (auto& ref : refs)
        if (GameObject* g = ref.get())
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                if (c.awoken_) {
                    // Cleared before the call so that OnDestroy runs once even if a callback
                    // starts another teardown of this object. Components that were never awoken
                    // get no OnDestroy.
                    c.awoken_ = false;
                    CallbackGuard::RunLogged(c, "OnDestroy", [&] { c.OnDestroy(); });
                }
            }
}

void Scene::RemoveTornDown(std::size_t from) {
    // One pass over the scene from the first marked object, so that tearing down a whole scene stays
    // linear and removing a recent object (an effect) touches only the few made after it.
    ComponentRegistry& registry = Engine::Current().registry();
    std::vector<std::unique_ptr<GameObject>> owned;
    // A marked object before `from` would be left in place, so callers pass an index no higher
    // than the first one.
    std::size_t w = std::min(from, objects_.size());
    for (std::size_t r = w; r < objects_.size(); ++r) {
        if (objects_[r]->tearingDown_) {
            for (const auto& c : objects_[r]->components_) registry.Remove(*c);
            objects_[r]->sceneIndex_ = -1;
            owned.push_back(std::move(objects_[r]));
            continue;
        }
        // Survivors close the gaps in order: with A, B, C, D and B marked, C moves to slot 1, D to
        // slot 2, and w ends at 3.
        objects_[r]->sceneIndex_ = static_cast<int>(w);
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
    // Destructors run only here, when the list and its indices are consistent again.
    owned.clear();
}

void Scene::DestroyTreeNow(GameObject& root) {
    if (root.tearingDown_) return;
    Ref<GameObject> rootRef = root;
    TearDown(root);
    // A callback may already have freed the root, in which case nothing is left to do.
    GameObject* r = rootRef.get();
    if (!r) return;
    r->transform().DetachFromParent();
    // Anything a callback hung under the tree goes with it.
    std::vector<GameObject*> tree;
    CollectTree(*r, tree);
    // The lowest index in the tree tells RemoveTornDown where to start; children can sit before
    // their parent in the list.
    std::size_t first = std::numeric_limits<std::size_t>::max();
    for (GameObject* g : tree) {
        g->tearingDown_ = true;
        first = std::min(first, static_cast<std::size_t>(g->sceneIndex_));
    }
    r->scene().RemoveTornDown(first);
}

void Scene::DestroyAll() {
    while (!objects_.empty()) {
        // Held as Refs and checked again below, since tearing down one root may destroy another or
        // move it to a different scene.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : GetRootGameObjects()) roots.emplace_back(*g);
        for (auto& ref : roots)
            if (GameObject* g = ref.get(); g && !g->tearingDown_ && &g->scene() == this) TearDown(*g);
        // Mark what callbacks made meanwhile too, then free the lot at once.
        for (const auto& o : objects_) o->tearingDown_ = true;
        RemoveTornDown();
    }
}

void Destroy(GameObject& object) {
    if (object.isDestroying()) return;
    Engine::Current().scenes().QueueDestroy(object);
}

void Destroy(Component& component) {
    if (component.destroying_) return;
    Engine::Current().scenes().QueueDestroy(component);
}

void DestroyImmediate(GameObject& object) {
    object.scene().DestroyTreeNow(object);
}

void DestroyImmediate(Component& component) {
    Engine::Current().scenes().DestroyComponentNow(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // Only whole trees move, so passing a child takes its root and all its siblings along.
    GameObject& root = object.transform().root().gameObject();
    Scene& kept = Engine::Current().scenes().keptScene();
    if (&root.scene() != &kept) root.scene().MoveTree(root, kept);
}

GameObject* FindGameObject(std::string_view name) {
    for (Scene* s : Engine::Current().scenes().loadedScenes())
        if (GameObject* g = s->Find(name)) return g;
    return nullptr;
}

GameObject& Instantiate(const Template& tpl, Transform* parent) {
    Engine& e = Engine::Current();
    Scene& scene = parent ? parent->gameObject().scene() : e.scenes().activeScene();
    e.registry().BeginBuild();
    GameObject& root = scene.CreateGameObject(tpl.name(), parent);
    tpl.Build(root);
    e.registry().EndBuild();
    return root;
}

GameObject& Instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent) {
    Engine& e = Engine::Current();
    Scene& scene = parent ? parent->gameObject().scene() : e.scenes().activeScene();
    e.registry().BeginBuild();
    GameObject& root = scene.CreateGameObject(tpl.name(), parent);
    tpl.Build(root);
    // Placed after Build, so the given position and rotation have the last word, and before
    // EndBuild closes the pair opened above.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    e.registry().EndBuild();
    return root;
}

}  // namespace engine
