#pragma once
// Rigidbody: makes its object and the colliders under it move under physics.
//
// Each fixed step a body that is not kinematic gains gravity (when useGravity is set), moves by its
// velocity, and is then pushed out of the solid colliders of other objects along the axis of least
// penetration, losing the part of its velocity that goes into the surface. Only its solid colliders
// push; its triggers pass through everything. A kinematic body is moved only by code, yet still
// counts as a body for trigger contacts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody final : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    Vec3 velocity{0.f};
    // On ground it can stand on (a contact facing up), this share of the velocity along the ground is
    // lost each step: 0 slides like ice, 1 stops at once (a walker that should not slide down ramps).
    float friction = 0.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
