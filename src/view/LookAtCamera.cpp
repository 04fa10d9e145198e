/*
 * Sets the rotation in LateUpdate, after the frame's ordinary updates may have turned the parent.
 */
#include "view/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace snowbridge {

void LookAtCamera::LateUpdate() {
    transform().setRotation(engine::math::Identity());
}

}  // namespace snowbridge
