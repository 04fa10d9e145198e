#pragma once
// Canvas: the root of a screen-space UI tree. Its rectangle is the whole screen in canvas units (screen
// pixels divided by the scale of a CanvasScaler on the same object, 1 without one). Canvases draw in
// ascending sortingOrder, ties in creation order; inside a canvas, children draw after (over) their
// parents and later siblings over earlier ones.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    std::string sortingLayerName = "Default";

    float scaleFactor() const;
    // The screen in pixels, as the device reports it.
    Vec2 screenSize() const;
    // The canvas's own rectangle in canvas units, from (0, 0).
    UiRect rect() const;
    UiRect ToScreen(const UiRect& canvasRect) const;

    // The graphics of this canvas (not of a canvas nested in it) that are active, in drawing order.
    std::vector<Graphic*> GraphicsInOrder() const;
    // Every active canvas, in drawing order.
    static std::vector<Canvas*> AllInOrder();
};

}  // namespace engine
