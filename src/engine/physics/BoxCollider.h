#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local space. In the world it is
// an oriented box, scaled by the object's lossy scale along its own axes.
#include <cstring>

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
        if (cacheValid_ && gameObject().transform().chainStamp() <= cachedAt_ && SameFields()) return cached_;
        return Reshape();
    }

    Vec3 center{0.f};
    Vec3 size{1.f};

  private:
    // Whether the fields are those the kept shape was made from. The same bits are the common case and
    // a quick test; otherwise equal values (a zero's sign) count as the same too.
    bool SameFields() const {
        return (std::memcmp(&center, &cachedCenter_, sizeof(Vec3)) == 0 &&
                std::memcmp(&size, &cachedSize_, sizeof(Vec3)) == 0) ||
               (center == cachedCenter_ && size == cachedSize_);
    }
    const WorldShape& Reshape() const;
    // The shape of the last call, good while neither the transforms above nor the fields changed.
    // What the check reads comes first, next to the fields it compares.
    mutable bool cacheValid_ = false;
    mutable std::uint64_t cachedAt_ = 0;
    mutable Vec3 cachedCenter_{0.f}, cachedSize_{0.f};
    mutable WorldShape cached_{};
};

}  // namespace engine
