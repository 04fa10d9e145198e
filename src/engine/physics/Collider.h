#pragma once
// Collider: a shape in its object's local space that moves, turns and scales with the Transform.
//
// A collider is solid unless isTrigger is set. It takes part in collision, trigger contacts and
// queries only while it is enabled and its object is active in the hierarchy: it joins the physics
// world in OnEnable and leaves it in OnDisable. It belongs to the nearest enabled Rigidbody on its
// object or its parents; without one it is static.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    bool isTrigger = false;

    // The shape where the object stands now, good until the next call.
    virtual const WorldShape& worldShape() const = 0;
    // The rigid body this collider moves with; empty for a static collider.
    Ref<Rigidbody> attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // Each kind says which it is, so that the step reads shapes without a virtual call.
    explicit Collider(bool box) : box_(box) {}

    // Whether the world last found this collider without a body: a still one, whose chain seldom changes.
    bool knownStill() const { return bodyKnown_ && !body_; }

  private:
    friend class PhysicsWorld;
    // Counts the times this collider joined the world, so that a contact made before it last left
    // is never taken for a current one.
    std::uint32_t joins_ = 0;
    // The body the world last found for it, good while no parent and no registered body changed.
    Rigidbody* body_ = nullptr;
    std::uint64_t bodyHierarchy_ = 0;
    std::uint64_t bodyVersion_ = 0;
    bool bodyKnown_ = false;
    bool box_ = false;  // A BoxCollider, else a SphereCollider.
};

}  // namespace engine
