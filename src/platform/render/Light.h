#pragma once
// Light: the one light of the course, as the lit passes read it. A warm sun from the upper right
// behind the camera, a cool sky fill from above and a darker one from the ground, and the colour the
// blob shadows darken towards.
#include "engine/core/Math.h"

namespace platform::render {

struct Light {
    engine::Vec3 sunDirection;  // Towards the sun, unit length.
    engine::Vec3 sunColor;
    engine::Vec3 skyAmbient;     // Fill on faces that look up...
    engine::Vec3 groundAmbient;  // ...and on faces that look down, blended by the normal.
    engine::Vec3 shadowColor;

    static Light Course();
};

}  // namespace platform::render
