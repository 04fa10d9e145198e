#pragma once
// CanvasGroup: alpha, interactability and press blocking for a whole UI subtree. Groups nest: alphas
// multiply, and a subtree is interactable (or blocks presses) only if every group above allows it,
// up to a group with ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/tween/Fadeable.h"

namespace engine {

class CanvasGroup : public Component, public Fadeable {
  public:
    float groupAlpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const override { return groupAlpha; }
    void setAlpha(float a) override { groupAlpha = a; }

    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
