#pragma once
// UiBuilder: turns the live canvases into the renderer's UI draw list, back to front: canvases in
// sorting order, and inside each the graphics in hierarchy order. Images become flat (or textured)
// quads, cut by their fill; colours carry tint, pressed state and canvas-group alpha. Fully
// transparent graphics are left out.
#include "platform/UiDraw.h"

namespace platform {

class UiBuilder {
public:
    void Build(UiDrawList& out) const;
};

}  // namespace platform
