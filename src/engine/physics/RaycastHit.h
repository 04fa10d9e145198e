#pragma once
// What a ray cast found: where it entered a collider, the surface normal there, how far along the
// ray, and handles to the collider and its object.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
};

}  // namespace engine
