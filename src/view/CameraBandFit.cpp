/*
 * Copies the main camera's vertical viewport range into the panel's anchors, again at each
 * enabling.
 */
#include "view/CameraBandFit.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace snowbridge {

void CameraBandFit::Fit() {
    const engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    rect->anchorMin.y = camera->rect.y;
    // A band from 0.05 with height 0.9 ends at 0.95.
    rect->anchorMax.y = camera->rect.y + camera->rect.height;
}

}  // namespace snowbridge
