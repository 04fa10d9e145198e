/*
 * Works out the combined effect of the canvas groups on an object and its ancestors. The three
 * static queries share one upward walk and differ only in how they fold each group into the
 * result; with no groups they give 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class Fn>
void ForGroupsAbove(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            // Stopping waits until the whole object is done, so its other groups still count. A
            // disabled group is skipped before this and cannot stop the walk.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1.f;
    ForGroupsAbove(object, [&a](const CanvasGroup& g) { a *= std::clamp(g.groupAlpha, 0.f, 1.f); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool ok = true;
    ForGroupsAbove(object, [&ok](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    ForGroupsAbove(object, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
