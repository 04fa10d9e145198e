#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "engine/core/CallbackGuard.h"
#include "engine/core/ComponentSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// One collider as the step sees it. The pointers are good until events are delivered; a step that keeps
// the entries uses them again only once the collider's handle in colliders_, unchanged since, reads as
// live. The shape is the collider's own copy of its last worldShape(), which only that call changes: the
// step asks for it again exactly where the entry should see the collider anew.
struct PhysicsWorld::Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    bool trigger = false;
    const WorldShape* shape = nullptr;
};

namespace {
// A collider's worldShape() without the virtual call; the step knows both kinds.
inline const WorldShape& ShapeOf(const Collider& c, bool box) {
    return box ? static_cast<const BoxCollider&>(c).BoxCollider::worldShape()
               : static_cast<const SphereCollider&>(c).SphereCollider::worldShape();
}
}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
    ++c.joins_;
    colliders_.emplace_back(c);
    ++collidersVersion_;
}

void PhysicsWorld::Remove(Collider& c) {
    const Collider* p = &c;
    std::erase_if(colliders_, [p](const Ref<Collider>& r) { return r.get() == p || !r; });
    ++collidersVersion_;
    const std::uint64_t id = c.instanceId();
    std::erase_if(contacts_, [id](const Contact& k) { return k.idA == id || k.idB == id; });
}

void PhysicsWorld::Add(Rigidbody& b) {
    ++bodiesVersion_;
    bodies_.emplace_back(b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    ++bodiesVersion_;
    const Rigidbody* p = &b;
    std::erase_if(bodies_, [p](const Ref<Rigidbody>& r) { return r.get() == p || !r; });
}

void PhysicsWorld::Clear() {
    colliders_.clear();
    ++collidersVersion_;
    bodies_.clear();
    contacts_.clear();
    entries_.clear();
    gathered_ = false;
    owners_.clear();
    found_.clear();
    sliceKeys_.clear();
}

void PhysicsWorld::Step(float dt) {
    Gather();
    MoveBodies(dt);
    FindContacts();

    // Both lists are sorted by pair; walk them together. A contact that goes on keeps its record (and
    // its handles) unless something it holds has changed.
    auto bodyObject = [](const Entry& e) -> GameObject* {
        if (!e.body || &e.body->gameObject() == &e.collider->gameObject()) return nullptr;
        return &e.body->gameObject();
    };
    auto make = [&](const Found& f) -> Contact {
        return {f.idA,
                f.idB,
                f.a->collider,
                f.b->collider,
                f.a->collider->joins_,
                f.b->collider->joins_,
                bodyObject(*f.a),
                bodyObject(*f.b)};
    };
    auto same = [&](const Contact& c, const Found& f) {
        return c.joinsA == f.a->collider->joins_ && c.joinsB == f.b->collider->joins_ &&
               c.bodyObjectA.get() == bodyObject(*f.a) && c.bodyObjectB.get() == bodyObject(*f.b);
    };
    std::vector<Contact> ended;
    std::vector<Contact> begun;
    kept_.clear();
    auto key = [](const auto& c) { return std::tie(c.idA, c.idB); };
    auto prev = contacts_.begin();
    auto next = found_.begin();
    while (prev != contacts_.end() || next != found_.end()) {
        if (next == found_.end() || (prev != contacts_.end() && key(*prev) < key(*next))) {
            ended.push_back(*prev++);
        } else if (prev == contacts_.end() || key(*next) < key(*prev)) {
            begun.push_back(make(*next++));
            kept_.push_back(begun.back());
        } else {
            kept_.push_back(same(*prev, *next) ? std::move(*prev) : make(*next));
            ++prev;
            ++next;
        }
    }
    contacts_.swap(kept_);
    kept_.clear();
    found_.clear();
    owners_.clear();

    for (const Contact& c : ended) Deliver(c, false);
    for (const Contact& c : begun) Deliver(c, true);
}

namespace {
constexpr float kSlice = 8.f;
}  // namespace

inline std::size_t PhysicsWorld::SliceOf(float z) const {
    return static_cast<std::size_t>(
        std::clamp((z - sliceLow_) / kSlice, 0.f, (sliceHigh_ - sliceLow_) / kSlice));
}

inline bool PhysicsWorld::StillWhereFiled(std::size_t n, const WorldShape& shape) const {
    if (n >= sliceKeys_.size()) return false;
    const SliceKey& k = sliceKeys_[n];
    const float low = shape.boundsMin.z, high = shape.boundsMax.z;
    return (k.low == low && k.high == high) ||
           (low >= sliceLow_ && high <= sliceHigh_ && SliceOf(low) >= k.first && SliceOf(high) <= k.last);
}

bool PhysicsWorld::GatherAgain() {
    // The same colliders with the same bodies make the same entries and lists, pointing at the same
    // colliders, bodies and kept shapes; only whether each is a trigger and where it stands may have
    // changed, and a changed trigger means making them anew.
    const Ref<Collider>* refs = colliders_.data();
    const Entry* entries = entries_.data();
    const std::size_t count = entries_.size();
    bool filed = true;
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Collider* c = refs[i].get();
        const Entry& e = entries[i];
        if (!c || c->isTrigger != e.trigger) return false;
        // A trigger of a body that moves in this step is read only after the body moves, which brings
        // its shape up to date then.
        if (e.body && e.trigger && !e.body->isKinematic) continue;
        const WorldShape& shape = ShapeOf(*c, c->box_);
        if (e.body) continue;
        if (filed) filed = StillWhereFiled(n, shape);
        ++n;
    }
    stillFiled_ = filed && n == sliceKeys_.size();
    return true;
}

void PhysicsWorld::Gather() {
    if (std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; }) > 0) ++bodiesVersion_;
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (gathered_ && gatheredColliders_ == collidersVersion_ && gatheredHierarchy_ == hierarchy &&
        gatheredBodies_ == bodiesVersion_ && GatherAgain())
        return;
    // Bodies by their object, the earliest registered first among those of one object, so a lookup
    // finds the body a walk of the list in order would. Made only when some collider needs it.
    owners_.clear();
    bool ownersMade = false;
    auto makeOwners = [&] {
        ownersMade = true;
        for (const Ref<Rigidbody>& b : bodies_) owners_.push_back({&b.get()->gameObject(), b.get()});
        std::stable_sort(owners_.begin(), owners_.end(),
                         [](const auto& p, const auto& q) { return std::less<>{}(p.first, q.first); });
    };
    auto bodyOn = [this](const GameObject* object) -> Rigidbody* {
        auto before = [](const auto& p, const GameObject* o) { return std::less<>{}(p.first, o); };
        auto it = std::lower_bound(owners_.begin(), owners_.end(), object, before);
        return it != owners_.end() && it->first == object ? it->second : nullptr;
    };
    entries_.clear();
    entries_.reserve(colliders_.size());
    moving_.clear();
    solid_.clear();
    stillEntries_.clear();
    // One walk makes the entries and the lists the step needs of them (bodies, solids, still ones), and
    // finds whether the still ones all lie where they were filed.
    stillFiled_ = true;
    bool anyGone = false;
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c) {
            anyGone = true;
            continue;
        }
        if (!c->bodyKnown_ || c->bodyHierarchy_ != hierarchy || c->bodyVersion_ != bodiesVersion_) {
            if (!ownersMade) makeOwners();
            // The nearest registered body up the parent chain.
            Rigidbody* body = nullptr;
            if (!owners_.empty())
                for (const Transform* t = &c->transform(); t && !body; t = t->parent())
                    body = bodyOn(&t->gameObject());
            c->body_ = body;
            c->bodyHierarchy_ = hierarchy;
            c->bodyVersion_ = bodiesVersion_;
            c->bodyKnown_ = true;
        }
        const std::size_t i = entries_.size();
        const Entry& e = entries_.emplace_back(Entry{c, c->body_, c->isTrigger, &ShapeOf(*c, c->box_)});
        if (!e.trigger) solid_.push_back(i);
        if (e.body) {
            moving_.push_back(i);
            continue;
        }
        const std::size_t n = stillEntries_.size();
        stillEntries_.push_back(i);
        if (stillFiled_) stillFiled_ = StillWhereFiled(n, *e.shape);
    }
    stillFiled_ = stillFiled_ && stillEntries_.size() == sliceKeys_.size();
    if (anyGone) {
        std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
        ++collidersVersion_;
    }
    // The entries now match colliders_ one for one, in order.
    gathered_ = true;
    gatheredColliders_ = collidersVersion_;
    gatheredHierarchy_ = hierarchy;
    gatheredBodies_ = bodiesVersion_;
}

namespace {
// Surfaces whose normal rises at least this steeply count as ground to stand on (about 45 degrees).
constexpr float kWalkableNormalY = 0.7f;
}  // namespace

void PhysicsWorld::MoveBodies(float dt) {
    // The entries that move with some body and the solid ones are each in entry order (see Gather), so
    // that every body meets the others in the same order as a walk of all entries would.
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody& body = *ref.get();
        if (body.isKinematic) continue;
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        auto refresh = [&] {
            for (std::size_t i : moving_) {
                Entry& e = entries_[i];
                if (e.body == &body) e.shape = &ShapeOf(*e.collider, e.collider->box_);
            }
        };
        t.setPosition(t.position() + body.velocity * dt);
        refresh();
        for (std::size_t mi : moving_) {
            Entry& mine = entries_[mi];
            if (mine.body != &body || mine.trigger) continue;
            for (std::size_t oi : solid_) {
                const Entry& other = entries_[oi];
                if (other.body == &body) continue;
                if (!collision::BoundsOverlap(*mine.shape, *other.shape)) continue;
                Vec3 normal;
                float depth = 0.f;
                if (!collision::Penetration(*mine.shape, *other.shape, normal, depth)) continue;
                // A body that holds to the ground climbs straight out of it; pushing it along a tilted
                // normal would walk it down the slope a little every step.
                const bool holds = body.friction > 0.f && normal.y > kWalkableNormalY;
                t.setPosition(t.position() + (holds ? Vec3(0.f, depth / normal.y, 0.f) : normal * depth));
                const float into = glm::dot(body.velocity, normal);
                if (into < 0.f) body.velocity -= into * normal;
                if (holds) {
                    const Vec3 along = body.velocity - glm::dot(body.velocity, normal) * normal;
                    body.velocity -= along * std::min(body.friction, 1.f);
                }
                refresh();
            }
        }
    }
}

void PhysicsWorld::FindContacts() {
    found_.clear();
    auto consider = [this](const Entry& x, const Entry& y) {
        if (!collision::Overlaps(*x.shape, *y.shape)) return;
        const bool xFirst = x.collider->instanceId() < y.collider->instanceId();
        const Entry& a = xFirst ? x : y;
        const Entry& b = xFirst ? y : x;
        found_.push_back({a.collider->instanceId(), b.collider->instanceId(), &a, &b});
    };
    // Only pairs with a body on some side can touch, and static ones never meet each other. Static
    // colliders are filed in slices along z (the course runs that way), so each body collider looks only
    // at those near it; body colliders meet each later body collider directly.
    const std::vector<std::size_t>& bodies = moving_;
    // The slices hold the still entries by their order among the still ones. They only narrow down whom
    // each body looks at, so a filing stays good while every still entry lies within the slices it was
    // filed under and within the filed span (Gather checks); most steps it is kept, even when colliders
    // of bodies come and go or a still one bobs in place.
    if (bodies.empty()) return;
    if (!stillFiled_) {
        sliceKeys_.resize(stillEntries_.size());
        sliceAny_ = !stillEntries_.empty();
        for (std::size_t n = 0; n < stillEntries_.size(); ++n) {
            const WorldShape& shape = *entries_[stillEntries_[n]].shape;
            sliceKeys_[n] = {shape.boundsMin.z, shape.boundsMax.z, 0, 0};
            sliceLow_ = n > 0 ? std::min(sliceLow_, shape.boundsMin.z) : shape.boundsMin.z;
            sliceHigh_ = n > 0 ? std::max(sliceHigh_, shape.boundsMax.z) : shape.boundsMax.z;
        }
        if (!sliceAny_) sliceLow_ = sliceHigh_ = 0.f;
        sliceCount_ = sliceAny_ ? SliceOf(sliceHigh_) + 1 : 0;
        if (slices_.size() < sliceCount_) slices_.resize(sliceCount_);
        for (std::size_t k = 0; k < sliceCount_; ++k) slices_[k].clear();
        for (std::size_t n = 0; n < sliceKeys_.size(); ++n) {
            SliceKey& key = sliceKeys_[n];
            key.first = SliceOf(key.low);
            key.last = SliceOf(key.high);
            for (std::size_t k = key.first; k <= key.last; ++k) slices_[k].push_back(n);
        }
    }
    const bool any = sliceAny_;
    const float zLow = sliceLow_, zHigh = sliceHigh_;
    // Each body entry takes a fresh ticket; an entry marked with it was already looked at.
    if (visited_.size() < entries_.size()) visited_.resize(entries_.size(), 0);
    for (std::size_t bi = 0; bi < bodies.size(); ++bi) {
        const std::size_t i = bodies[bi];
        const Entry& x = entries_[i];
        const std::uint64_t ticket = ++visitTicket_;
        if (any && x.shape->boundsMax.z >= zLow && x.shape->boundsMin.z <= zHigh)
            for (std::size_t k = SliceOf(x.shape->boundsMin.z); k <= SliceOf(x.shape->boundsMax.z); ++k)
                for (std::size_t n : slices_[k]) {
                    const std::size_t j = stillEntries_[n];
                    if (visited_[j] == ticket) continue;
                    visited_[j] = ticket;
                    const Entry& y = entries_[j];
                    if ((x.trigger || y.trigger) && collision::BoundsOverlap(*x.shape, *y.shape))
                        consider(x, y);
                }
    }
    // Body colliders meet each other in a sweep along z: sorted by where they begin, each meets those that
    // begin before it ends. A pair the sweep passes over has apart reaches along z, which the bounds test
    // would turn away; the pairs are sorted below, so the order they are found in does not matter.
    sweep_.clear();
    bool orderly = true;
    for (std::size_t i : bodies) {
        const WorldShape& shape = *entries_[i].shape;
        orderly = orderly && shape.boundsMin.z == shape.boundsMin.z && shape.boundsMax.z == shape.boundsMax.z;
        sweep_.push_back({shape.boundsMin.z, i});
    }
    auto pair = [&](const Entry& x, const Entry& y) {
        if (y.body == x.body || !(x.trigger || y.trigger)) return;
        if (collision::BoundsOverlap(*x.shape, *y.shape)) consider(x, y);
    };
    if (!orderly) {
        // A reach that is not a number sorts nowhere: every pair, as the bounds test takes them.
        for (std::size_t bi = 0; bi < bodies.size(); ++bi)
            for (std::size_t bj = bi + 1; bj < bodies.size(); ++bj)
                pair(entries_[bodies[bi]], entries_[bodies[bj]]);
    } else {
        std::sort(sweep_.begin(), sweep_.end(), [](const auto& p, const auto& q) {
            return std::tie(p.first, p.second) < std::tie(q.first, q.second);
        });
        for (std::size_t si = 0; si < sweep_.size(); ++si) {
            const Entry& x = entries_[sweep_[si].second];
            const float end = x.shape->boundsMax.z;
            for (std::size_t sj = si + 1; sj < sweep_.size() && sweep_[sj].first < end; ++sj)
                pair(x, entries_[sweep_[sj].second]);
        }
    }
    std::sort(found_.begin(), found_.end(),
              [](const Found& p, const Found& q) { return std::tie(p.idA, p.idB) < std::tie(q.idA, q.idB); });
}

bool PhysicsWorld::StillInContact(const Contact& c) {
    const Collider* a = c.a.get();
    const Collider* b = c.b.get();
    return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->joins_ == c.joinsA &&
           b->joins_ == c.joinsB;
}

void PhysicsWorld::Deliver(const Contact& c, bool enter) {
    DeliverSide(c, true, enter);
    DeliverSide(c, false, enter);
}

void PhysicsWorld::DeliverSide(const Contact& c, bool sideA, bool enter) {
    if (!StillInContact(c)) return;
    const Ref<Collider>& self = sideA ? c.a : c.b;
    const Ref<Collider>& other = sideA ? c.b : c.a;
    const Ref<GameObject> targets[2] = {&self->gameObject(), sideA ? c.bodyObjectA : c.bodyObjectB};
    for (const Ref<GameObject>& target : targets) {
        GameObject* g = target.get();
        if (!g) continue;
        // Copy: a callback may add or remove components.
        const ComponentSnapshot listeners(*g);
        for (const Ref<Component>& ref : listeners) {
            if (!StillInContact(c)) return;
            Component* comp = ref.get();
            if (!comp || !comp->isActiveAndEnabled()) continue;
            Collider& with = *other;
            if (enter)
                CallbackGuard::Run(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(with); });
            else
                CallbackGuard::Run(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(with); });
        }
    }
}

const std::vector<std::size_t>& PhysicsWorld::CollidersOn(std::uint32_t layerMask) const {
    if (!layerListsMade_ || layerListsVersion_ != collidersVersion_ ||
        layerListsStamp_ != GameObject::layerStamp()) {
        layerLists_.clear();
        layerListsMade_ = true;
        layerListsVersion_ = collidersVersion_;
        layerListsStamp_ = GameObject::layerStamp();
    }
    for (const LayerList& list : layerLists_)
        if (list.mask == layerMask) return list.at;
    // A handful of masks are asked for; one that keeps changing must not grow this without end.
    constexpr std::size_t kMostLists = 16;
    if (layerLists_.size() >= kMostLists) layerLists_.clear();
    LayerList& list = layerLists_.emplace_back();
    list.mask = layerMask;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const Collider* c = colliders_[i].get();
        if (c && (Layers::Bit(c->gameObject().layer()) & layerMask) != 0) list.at.push_back(i);
    }
    return list.at;
}

template <class Fn>
void PhysicsWorld::ForEachQueried(std::uint32_t layerMask, bool hitTriggers, Fn&& fn) const {
    for (std::size_t i : CollidersOn(layerMask)) {
        Collider* c = colliders_[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if ((Layers::Bit(c->gameObject().layer()) & layerMask) == 0) continue;
        if (c->isTrigger && !hitTriggers) continue;
        if (!fn(*c)) return;
    }
}

namespace {
// Whether the ray within maxDistance may reach the bounds, widened a little so that a ray the exact test
// would take as touching an edge is never turned away here. Only rejects; the exact test decides.
[[gnu::always_inline]] inline bool MayReach(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                            float maxDistance) {
    float enter = 0.f;
    float leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float margin = 1e-3f * (1.f + std::abs(shape.boundsMin[i]) + std::abs(shape.boundsMax[i]));
        const float low = shape.boundsMin[i] - margin;
        const float high = shape.boundsMax[i] + margin;
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < low || origin[i] > high) return false;
            continue;
        }
        float t0 = (low - origin[i]) / direction[i];
        float t1 = (high - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool NormalizeRay(Vec3& direction, float maxDistance) {
    if (!(maxDistance >= 0.f)) return false;
    const float length = glm::length(direction);
    if (!(length > math::kEpsilon) || !std::isfinite(length)) return false;
    direction /= length;
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) const {
    if (!NormalizeRay(direction, maxDistance)) return false;
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    Vec3 bestNormal{0.f};
    ForEachQueried(layerMask, hitTriggers, [&](Collider& c) {
        float distance = 0.f;
        Vec3 normal;
        const WorldShape& shape = ShapeOf(c, c.box_);
        if (!MayReach(shape, origin, direction, bestDistance)) return true;
        if (!collision::RayCast(shape, origin, direction, bestDistance, distance, normal)) return true;
        if (best && distance >= bestDistance) return true;
        best = &c;
        bestDistance = distance;
        bestNormal = normal;
        return true;
    });
    if (!best) return false;
    hit = {origin + direction * bestDistance, bestNormal, bestDistance, best, &best->gameObject()};
    return true;
}

bool PhysicsWorld::RaycastAny(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                              bool hitTriggers) const {
    // Both tests only ever shrink with the distance allowed, so the nearest hit is within reach exactly
    // when some hit is.
    if (!NormalizeRay(direction, maxDistance)) return false;
    bool any = false;
    ForEachQueried(layerMask, hitTriggers, [&](Collider& c) {
        float distance = 0.f;
        Vec3 normal;
        const WorldShape& shape = ShapeOf(c, c.box_);
        any = MayReach(shape, origin, direction, maxDistance) &&
              collision::RayCast(shape, origin, direction, maxDistance, distance, normal);
        return !any;
    });
    return any;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    if (!NormalizeRay(direction, maxDistance)) return hits;
    ForEachQueried(layerMask, hitTriggers, [&](Collider& c) {
        float distance = 0.f;
        Vec3 normal;
        const WorldShape& shape = ShapeOf(c, c.box_);
        if (MayReach(shape, origin, direction, maxDistance) &&
            collision::RayCast(shape, origin, direction, maxDistance, distance, normal))
            hits.push_back({origin + direction * distance, normal, distance, &c, &c.gameObject()});
        return true;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& p, const RaycastHit& q) { return p.distance < q.distance; });
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                       bool hitTriggers) const {
    std::vector<Ref<Collider>> found;
    if (!(radius >= 0.f)) return found;
    const WorldShape probe = WorldShape::Sphere(center, radius);
    ForEachQueried(layerMask, hitTriggers, [&](Collider& c) {
        const WorldShape shape = c.worldShape();
        if (collision::BoundsOverlap(probe, shape) && collision::Overlaps(probe, shape))
            found.emplace_back(&c);
        return true;
    });
    return found;
}

}  // namespace engine
