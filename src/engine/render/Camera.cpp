/*
 * Turns screen pixels into world rays and picks the usable cameras out of the scene. A ray is
 * built in the camera's own space from the viewport and field of view, then turned by the
 * transform. Both camera lookups search the scene anew on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/device/Device.h"

namespace engine {

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    const Device& device = Engine::Current().device();
    return ScreenPointToRay(screen, static_cast<float>(device.screenWidth()),
                            static_cast<float>(device.screenHeight()));
}

Ray Camera::ScreenPointToRay(Vec3 screen, float screenWidth, float screenHeight) const {
    const float vx = rect.x * screenWidth, vy = rect.y * screenHeight;
    // The floor keeps an empty viewport from dividing by zero below.
    const float vw = std::max(rect.width * screenWidth, 1e-3f),
                vh = std::max(rect.height * screenHeight, 1e-3f);
    // Maps the viewport to -1..1: with vx 0 and vw 800, x 600 gives 0.5.
    const float nx = (screen.x - vx) / vw * 2.f - 1.f, ny = (screen.y - vy) / vh * 2.f - 1.f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local{nx * tanHalf * (vw / vh), ny * tanHalf, 1.f};
    const Transform& eye = transform();
    const Vec3 direction = glm::normalize(eye.TransformDirection(local));
    // local has depth 1, so this length reaches the flat near plane even for slanted rays.
    const Vec3 origin = eye.position() + direction * (nearClip * glm::length(local));
    return {origin, direction};
}

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllInOrder() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace engine
