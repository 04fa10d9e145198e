#pragma once
// Graphic: a UI element that draws in its RectTransform's rectangle with a colour. Its alpha can be
// faded. A graphic with raycastTarget set catches presses for the control it belongs to (the nearest
// Selectable on it or above it), and hides what is under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Fadeable.h"

namespace engine {

class Graphic : public Component, public Fadeable {
  public:
    Vec4 color{1.f};
    bool raycastTarget = true;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    // The colour to draw with: the own colour, times the pressed or disabled colour of the control on
    // the same object, times the alpha of the canvas groups above.
    virtual Vec4 drawColor() const;
};

}  // namespace engine
