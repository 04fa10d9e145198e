#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local space. In the world it is
// an oriented box, scaled by the object's lossy scale along its own axes.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(true) {}
    BoxCollider(Vec3 c, Vec3 s) : Collider(true), center(c), size(s) {}

    // Here, so that the step, which knows the type, reads a kept shape without a call.
    const WorldShape& worldShape() const override {
        if (cacheValid_ && gameObject().transform().chainStamp() <= cachedAt_ && center == cachedCenter_ &&
            size == cachedSize_)
            return cached_;
        return Reshape();
    }

    Vec3 center{0.f};
    Vec3 size{1.f};

  private:
    const WorldShape& Reshape() const;
    // The shape of the last call, good while neither the transforms above nor the fields changed.
    // What the check reads comes first, next to the fields it compares.
    mutable bool cacheValid_ = false;
    mutable std::uint64_t cachedAt_ = 0;
    mutable Vec3 cachedCenter_{0.f}, cachedSize_{0.f};
    mutable WorldShape cached_{};
};

}  // namespace engine
