#pragma once
// PhysicsWorld: the colliders and rigid bodies of the running engine, stepped once per fixed step.
//
// Step(dt) runs, in this order:
//   1. Bodies that are not kinematic gain gravity, move by their velocity and are pushed out of the
//      solid colliders of other objects (see Rigidbody).
//   2. Contacts: the overlapping collider pairs where at least one side is a trigger and at least one
//      side belongs to a rigid body (kinematic counts). Two static colliders never make a contact,
//      nor do two colliders of the same body.
//   3. Against last step's contacts, ended ones raise OnTriggerExit(other) and then new ones raise
//      OnTriggerEnter(other), once per contact, on every live component of each collider's object
//      and of its rigid body's object when that is another object. Exits go first so that passing
//      from one volume into a like one within a step leaves the newer contact in charge.
// Events go out after every contact is known, and each delivery checks again that both colliders
// are still there, since a callback may destroy or disable anything. A contact whose collider is
// disabled, deactivated or destroyed is dropped silently: it raises no exit, and if the collider
// comes back while still overlapping, that is a fresh enter.
//
// Queries see colliders where their objects stand at the time of the call. A collider counts when
// its object's layer bit is in the mask; a ray that starts inside a collider does not hit it.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    // Forgets every collider, body and contact.
    void Clear();

    // The nearest collider along the ray within maxDistance.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 std::uint32_t layerMask = Layers::kAllLayers, bool hitTriggers = true) const;
    // Whether Raycast would hit anything: it stops at the first collider in reach, not the nearest.
    bool RaycastAny(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                    std::uint32_t layerMask = Layers::kAllLayers, bool hitTriggers = true) const;
    // Every collider along the ray within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = Layers::kAllLayers,
                                       bool hitTriggers = true) const;
    std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius,
                                             std::uint32_t layerMask = Layers::kAllLayers,
                                             bool hitTriggers = true) const;

    Vec3 gravity{0.f, -9.81f, 0.f};

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Trigger contacts as of the last step, less those dropped since.
    std::size_t contactCount() const { return contacts_.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry;
    struct Contact {
        std::uint64_t idA = 0;  // The lower instance id of the two colliders.
        std::uint64_t idB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t joinsA = 0;
        std::uint32_t joinsB = 0;
        // The object of each side's rigid body, when it is not the collider's own object.
        Ref<GameObject> bodyObjectA;
        Ref<GameObject> bodyObjectB;
    };

    // A pair that overlaps this step; the entries are good until the step's scratch is emptied.
    struct Found {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        const Entry* a = nullptr;
        const Entry* b = nullptr;
    };

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);

    void Gather();
    // Brings the entries of the last step up to date when the same colliders have the same bodies;
    // false when they must be made anew.
    bool GatherAgain();
    void MoveBodies(float dt);
    void FindContacts();
    // The slice of the filing that holds this z (clamped to the filed span).
    std::size_t SliceOf(float z) const;
    // Whether the n-th static entry, now of this shape, still lies within the slices it was filed under.
    bool StillWhereFiled(std::size_t n, const WorldShape& shape) const;
    static bool StillInContact(const Contact& c);
    static void Deliver(const Contact& c, bool enter);
    static void DeliverSide(const Contact& c, bool sideA, bool enter);
    // Calls fn for each collider a query with this mask sees, in the order they joined, until fn
    // returns false.
    template <class Fn>
    void ForEachQueried(std::uint32_t layerMask, bool hitTriggers, Fn&& fn) const;
    // Where in colliders_ the colliders on the mask's layers are, kept while no collider joins or
    // leaves and no object changes its layer.
    const std::vector<std::size_t>& CollidersOn(std::uint32_t layerMask) const;

    std::vector<Ref<Collider>> colliders_;
    std::uint64_t collidersVersion_ = 0;  // Counts the changes of colliders_.
    struct LayerList {
        std::uint32_t mask = 0;
        std::vector<std::size_t> at;
    };
    mutable std::vector<LayerList> layerLists_;
    mutable std::uint64_t layerListsVersion_ = 0;
    mutable std::uint64_t layerListsStamp_ = 0;
    mutable bool layerListsMade_ = false;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Contact> contacts_;
    // The entries and the lists of them (moving_, solid_, stillEntries_) are kept for the next step,
    // which makes them anew unless the colliders, the parents anywhere and the bodies stayed as they were.
    std::vector<Entry> entries_;
    bool gathered_ = false;
    std::uint64_t gatheredColliders_ = 0;
    std::uint64_t gatheredHierarchy_ = 0;
    std::uint64_t gatheredBodies_ = 0;
    // Scratch of one step, emptied before Step returns.
    std::vector<std::pair<const GameObject*, Rigidbody*>> owners_;
    std::vector<Found> found_;
    std::vector<Contact> kept_;
    std::vector<std::size_t> moving_;  // Entries of some body, in entry order.
    std::vector<std::size_t> solid_;   // Entries that are not triggers, in entry order.
    // Static entries by slice along z, by their order among the static ones; kept between steps while
    // every static entry stays within the slices it was filed under.
    struct SliceKey {
        float low = 0.f;  // Its reach along z when filed.
        float high = 0.f;
        std::size_t first = 0;  // The slices it was filed under.
        std::size_t last = 0;
    };
    std::vector<std::vector<std::size_t>> slices_;
    std::vector<std::size_t> stillEntries_;  // The entry of each static one, this step.
    bool stillFiled_ = false;                // Every static one lies within the slices it was filed under.
    std::vector<SliceKey> sliceKeys_;
    std::size_t sliceCount_ = 0;
    float sliceLow_ = 0.f;
    float sliceHigh_ = 0.f;
    bool sliceAny_ = false;
    std::vector<std::pair<float, std::size_t>> sweep_;  // Body entries by where they begin along z.
    std::vector<std::uint64_t> visited_;  // The ticket of the body entry that last looked at each entry.
    std::uint64_t visitTicket_ = 0;
    std::uint64_t bodiesVersion_ = 0;  // Counts the bodies joining and leaving.
};

}  // namespace engine
