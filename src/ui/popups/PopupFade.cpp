/*
 * Derives opacity and scale from the animator's progress, on enabling and again in each
 * LateUpdate, so no fade state is kept here.
 */
#include "ui/popups/PopupFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace snowbridge::PopupSystem {

void PopupFade::Apply() {
    const engine::Animator* a = animator.get();
    engine::CanvasGroup* g = group.get();
    if (!a || !g) return;
    const float t = std::clamp(a->normalizedTime(), 0.f, 1.f);
    float alpha = 0.f, scale = 1.f;
    if (a->IsInState("Show")) {
        alpha = t;
        // Growth is quick at first and then slows: at t = 0.5 the scale is already 0.975, at t = 1
        // it is 1.
        scale = 0.9f + 0.1f * (1.f - (1.f - t) * (1.f - t));
    } else if (a->IsInState("Hide")) {
        alpha = 1.f - t;
    }
    g->groupAlpha = alpha;
    if (engine::GameObject* b = box.get()) b->transform().setLocalScale(engine::Vec3(scale, scale, 1.f));
}

}  // namespace snowbridge::PopupSystem
