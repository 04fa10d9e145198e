#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle (the canvas's at the top).
// The anchors are fractions of the parent's rectangle; sizeDelta is added to the anchored box, and
// anchoredPosition moves the pivot away from its anchored place. The object's Transform keeps the
// hierarchy; its position is not used by the UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.f};
    Vec2 anchoredPosition{0.f};

    // Anchored at one point of the parent with a fixed size.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = Vec2{0.f});
    // Filling the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.f);

    // In canvas units; a canvas's own rectangle is the whole canvas.
    UiRect rect() const;
    // In screen pixels, through the canvas above it (canvas units without one).
    UiRect screenRect() const;
    static UiRect RectOf(const GameObject& object);
};

}  // namespace engine
