/*
 * Resolves a UI element's rectangle by recursing up the hierarchy until a canvas, or the top,
 * supplies the outer one. Nothing is cached, so changes to anchors or parents show at the next
 * call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::Stretch(float inset) {
    anchorMin = Vec2{0.f};
    anchorMax = Vec2{1.f};
    // Both sides lose the inset: 10 in a parent 1000 wide gives size 980, from 10 to 990 with a
    // centred pivot.
    sizeDelta = Vec2{-2.f * inset};
    anchoredPosition = Vec2{0.f};
}

UiRect RectTransform::RectOf(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->rect();
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
    // An element without its own rectangle passes its parent's on.
    if (const Transform* parent = object.transform().parent()) return RectOf(parent->gameObject());
    // With no canvas or RectTransform up to the root, the result is a default UiRect.
    return {};
}

UiRect RectTransform::rect() const {
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->rect();
    const Transform* parent = transform().parent();
    const UiRect outer = parent ? RectOf(parent->gameObject()) : UiRect{};
    const Vec2 a0 = outer.min + anchorMin * outer.size();
    const Vec2 a1 = outer.min + anchorMax * outer.size();
    const Vec2 size = (a1 - a0) + sizeDelta;
    // In a parent spanning 0 to 1000, with anchors and pivot 0.5, sizeDelta 100 and no offset, the
    // pivot lands at 500 and the element spans 450 to 550.
    const Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

UiRect RectTransform::screenRect() const {
    const auto* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->ToScreen(rect()) : rect();
}

}  // namespace engine
