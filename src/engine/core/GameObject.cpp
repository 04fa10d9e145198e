/*
 * Keeps the cached activeInHierarchy_ of a subtree in step with activeSelf_ and the parents, and
 * registers new components with the current engine. SetActive changes the object's own flag,
 * OnHierarchyChanged reads the parent's state, and RefreshActive carries the result down.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    ++s_layerChanges_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    OnHierarchyChanged();
}

void GameObject::OnHierarchyChanged() {
    const Transform* parent = transform_.parent();
    RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, as when a child is switched on under an inactive parent.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine::Current().registry().OnActiveChanged(*this, now);
    // Copy: a callback may re-parent children.
    std::vector<Ref<GameObject>> children;
    children.reserve(transform_.childCount());
    for (Transform* c : transform_.children()) children.emplace_back(c->gameObject());
    // Children that a callback destroyed or moved away are skipped.
    for (auto& child : children)
        if (GameObject* g = child.get(); g && g->transform().parent() == &transform_)
            g->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    Engine::Current().registry().Add(c);
}

}  // namespace engine
