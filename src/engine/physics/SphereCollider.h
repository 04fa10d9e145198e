#pragma once
// SphereCollider: a sphere of `radius` around `center` in the object's local space. It stays round in
// the world: the radius scales by the largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(Vec3 c, float r) : center(c), radius(r) {}

    const WorldShape& worldShape() const override;

    Vec3 center{0.f};
    float radius = 0.5f;

  private:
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
