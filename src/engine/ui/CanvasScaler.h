#pragma once
// CanvasScaler: lays a canvas out in a reference resolution and scales it to the screen, matching the
// screen's width (0), its height (1) or a blend of the two in log space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;

    // Screen pixels per reference unit on a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;
};

}  // namespace engine
