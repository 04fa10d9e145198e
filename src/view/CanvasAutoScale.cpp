/*
 * Sets up a canvas and its scaler once, at creation, keeping references assigned beforehand and
 * looking on its own object for the rest.
 */
#include "view/CanvasAutoScale.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace snowbridge {

void CanvasAutoScale::Awake() {
    if (!scaler) scaler = gameObject().GetComponent<engine::CanvasScaler>();
    if (!canvas) canvas = gameObject().GetComponent<engine::Canvas>();
    if (engine::Canvas* c = canvas.get()) {
        c->renderMode = engine::RenderMode::ScreenSpaceCamera;
        c->worldCamera = engine::Camera::main();
        c->sortingLayerName = "UI";
    }
    const engine::Device& device = engine::Engine::Current().device();
    if (device.screenWidth() <= 0) return;
    const float tallness =
        static_cast<float>(device.screenHeight()) / static_cast<float>(device.screenWidth());
    // Zero matches the width alone. A 1080 by 2400 screen gives 2.22 and switches; 1080 by 1920
    // gives 1.78 and keeps the scaler's own setting.
    if (engine::CanvasScaler* s = scaler.get(); s && tallness > kTallest) s->matchWidthOrHeight = 0.f;
}

}  // namespace snowbridge
