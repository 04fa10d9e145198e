/*
 * Supplies the fixed light values, with the sun direction normalised because the lit shader uses
 * it undivided in a dot product.
 */
#include "platform/render/Light.h"

namespace platform::render {

Light Light::Course() {
    Light l;
    l.sunDirection = glm::normalize(engine::Vec3(0.45f, 0.85f, -0.35f));
    l.sunColor = {0.62f, 0.58f, 0.52f};
    l.skyAmbient = {0.44f, 0.48f, 0.58f};
    l.groundAmbient = {0.30f, 0.30f, 0.34f};
    l.shadowColor = {0.05f, 0.08f, 0.18f};
    return l;
}

}  // namespace platform::render
