#pragma once
// Finding components by type across every loaded scene.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The components of type T among `registry`'s, whatever their state, in creation order. Kept (per
// type and thread) until a component joins or leaves: a walk of every component with a cast each is
// what made looking things up by type cost more than the rest of a frame.
template <class T>
const std::vector<T*>& ComponentsOfType(const ComponentRegistry& registry) {
    struct Kept {
        std::uint64_t membership = 0;
        std::vector<T*> list;
    };
    thread_local Kept kept;
    if (kept.membership != registry.membership()) {
        kept.list.clear();
        for (Component* c : registry.all())
            if (auto* t = c ? dynamic_cast<T*>(c) : nullptr) kept.list.push_back(t);
        kept.membership = registry.membership();
    }
    return kept.list;
}

// Every component of type T that exists and is not being destroyed, in creation order. With
// includeInactive false, only those whose object is active in the hierarchy.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = true) {
    std::vector<T*> out;
    for (T* t : ComponentsOfType<T>(Engine::Current().registry())) {
        if (t->gameObject().isDestroying()) continue;
        if (!includeInactive && !t->gameObject().activeInHierarchy()) continue;
        out.push_back(t);
    }
    return out;
}

template <class T>
T* FindObjectOfType() {
    auto all = FindObjectsOfType<T>(false);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
