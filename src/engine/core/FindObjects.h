#pragma once
// Finding components by type across every loaded scene.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Every component of type T that exists and is not being destroyed, in creation order. With
// includeInactive false, only those whose object is active in the hierarchy.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = true) {
    std::vector<T*> out;
    for (Component* c : Engine::Current().registry().all()) {
        if (!c) continue;
        auto* t = dynamic_cast<T*>(c);
        if (!t || t->gameObject().isDestroying()) continue;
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
