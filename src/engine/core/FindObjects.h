#pragma once
// Finding components by type across every loaded scene.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The components of type T among `registry`'s, whatever their state, in creation order. Kept (per
// type and thread) until a component joins or leaves: a walk of every component with a cast each is
// what made looking things up by type cost more than the rest of a frame. While none left, only those
// that joined since are looked at.
template <class T>
const std::vector<T*>& ComponentsOfType(const ComponentRegistry& registry) {
    struct Kept {
        std::uint64_t membership = 0;
        std::uint64_t layout = 0;
        std::size_t seen = 0;  // How much of all() the list was drawn from.
        std::vector<T*> list;
    };
    thread_local Kept kept;
    if (kept.membership != registry.membership()) {
        const std::vector<Component*>& all = registry.all();
        if (kept.layout != registry.layout() || kept.seen > all.size()) {
            kept.list.clear();
            kept.seen = 0;
        }
        for (std::size_t i = kept.seen; i < all.size(); ++i)
            if (auto* t = all[i] ? dynamic_cast<T*>(all[i]) : nullptr) kept.list.push_back(t);
        kept.seen = all.size();
        kept.layout = registry.layout();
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
