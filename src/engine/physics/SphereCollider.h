#pragma once
// SphereCollider: a sphere of `radius` around `center` in the object's local space. It stays round in
// the world: the radius scales by the largest axis of the object's lossy scale.
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(false) {}
    SphereCollider(Vec3 c, float r) : Collider(false), center(c), radius(r) {}

    // Here, so that the step, which knows the type, reads a kept shape without a call.
    const WorldShape& worldShape() const override {
        if (cacheValid_ && gameObject().transform().chainStamp() <= cachedAt_ && SameFields()) return cached_;
        return Reshape();
    }

    Vec3 center{0.f};
    float radius = 0.5f;

  private:
    // Whether the fields are those the kept shape was made from. The same bits are the common case and
    // a quick test; otherwise equal values (a zero's sign) count as the same too.
    bool SameFields() const {
        return (std::memcmp(&center, &cachedCenter_, sizeof(Vec3)) == 0 &&
                std::memcmp(&radius, &cachedRadius_, sizeof(float)) == 0) ||
               (center == cachedCenter_ && radius == cachedRadius_);
    }
    const WorldShape& Reshape() const;
    // The shape of the last call, good while neither the transforms above nor the fields changed.
    // What the check reads comes first, next to the fields it compares.
    mutable bool cacheValid_ = false;
    mutable std::uint64_t cachedAt_ = 0;
    mutable Vec3 cachedCenter_{0.f};
    mutable float cachedRadius_ = 0.f;
    mutable WorldShape cached_{};
};

}  // namespace engine
