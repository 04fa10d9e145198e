/*
 * Converts between screen pixels and canvas units, and lists canvases and their graphics in
 * drawing order. Both conversions use scaleFactor, which is worked out afresh from the device's
 * screen size, so a resize shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {

Vec2 Canvas::screenSize() const {
    Device& d = Engine::Current().device();
    return {static_cast<float>(d.screenWidth()), static_cast<float>(d.screenHeight())};
}

float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(screenSize()) : 1.f;
}

UiRect Canvas::rect() const {
    // Dividing here undoes the multiplication in ToScreen: a 540 by 960 screen at scale 0.5 gives
    // a 1080 by 1920 canvas.
    return {Vec2{0.f}, screenSize() / scaleFactor()};
}

UiRect Canvas::ToScreen(const UiRect& canvasRect) const {
    const float s = scaleFactor();
    return {canvasRect.min * s, canvasRect.max * s};
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
    std::vector<Graphic*> out;
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>())
        if (g->enabled() && g->gameObject().GetComponentInParent<Canvas>() == this) out.push_back(g);
    return out;
}

std::vector<Canvas*> Canvas::AllInOrder() {
    std::vector<Canvas*> all;
    for (Canvas* c : FindObjectsOfType<Canvas>(false))
        if (c->enabled()) all.push_back(c);
    // The sort must be stable, so that canvases with equal sortingOrder keep the order they were
    // found in.
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

}  // namespace engine
