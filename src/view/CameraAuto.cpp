/*
 * Narrows the camera's viewport to a centred band once, from the screen's shape at creation.
 */
#include "view/CameraAuto.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace snowbridge {

void CameraAuto::Awake() {
    if (!cameraGameplay) cameraGameplay = gameObject().GetComponent<engine::Camera>();
    const engine::Device& device = engine::Engine::Current().device();
    ratio = referWidth / referHeight;
    if (device.screenHeight() <= 0) return;
    ratio1 = static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight());
    engine::Camera* cam = cameraGameplay.get();
    if (!cam || ratio1 >= kNarrowest) return;
    // On a 1080 by 2400 screen ratio1 is 0.45, so h is 0.9 and the band starts at 0.05.
    const float h = ratio1 / ratio;
    cam->rect = {0.f, (1.f - h) * 0.5f, 1.f, h};
}

}  // namespace snowbridge
