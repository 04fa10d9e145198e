#include "engine/physics/PhysicsWorld.h"


#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// One collider as the step sees it. The pointers are good until events are delivered.
struct PhysicsWorld::Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    bool trigger = false;
    WorldShape shape;
};

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
    ++c.joins_;
    colliders_.emplace_back(c);
}

void PhysicsWorld::Remove(Collider& c) {
    const Collider* p = &c;
    std::erase_if(colliders_, [p](const Ref<Collider>& r) { return r.get() == p || !r; });
    const std::uint64_t id = c.instanceId();
    std::erase_if(contacts_, [id](const Contact& k) { return k.idA == id || k.idB == id; });
}

void PhysicsWorld::Add(Rigidbody& b) {
    bodies_.emplace_back(b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    const Rigidbody* p = &b;
    std::erase_if(bodies_, [p](const Ref<Rigidbody>& r) { return r.get() == p || !r; });
}

void PhysicsWorld::Clear() {
    colliders_.clear();
    bodies_.clear();
    contacts_.clear();
    entries_.clear();
    owners_.clear();
    found_.clear();
}

void PhysicsWorld::Step(float dt) {
    Gather();
    MoveBodies(dt);
    FindContacts();
    entries_.clear();
    owners_.clear();

    // Both lists are sorted by pair; walk them together.
    std::vector<Contact> ended;
    std::vector<Contact> begun;
    auto key = [](const Contact& c) { return std::tie(c.idA, c.idB); };
    auto prev = contacts_.begin();
    auto next = found_.begin();
    while (prev != contacts_.end() || next != found_.end()) {
        if (next == found_.end() || (prev != contacts_.end() && key(*prev) < key(*next))) {
            ended.push_back(*prev++);
        } else if (prev == contacts_.end() || key(*next) < key(*prev)) {
            begun.push_back(*next++);
        } else {
            ++prev;
            ++next;
        }
    }
    contacts_.swap(found_);
    found_.clear();

    for (const Contact& c : ended) Deliver(c, false);
    for (const Contact& c : begun) Deliver(c, true);
}

void PhysicsWorld::Gather() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });
    // Bodies by their object, the earliest registered first among those of one object, so a lookup
    // finds the body a walk of the list in order would.
    owners_.clear();
    for (const Ref<Rigidbody>& b : bodies_) owners_.push_back({&b.get()->gameObject(), b.get()});
    std::stable_sort(owners_.begin(), owners_.end(),
                     [](const auto& p, const auto& q) { return std::less<>{}(p.first, q.first); });
    auto bodyOn = [this](const GameObject* object) -> Rigidbody* {
        auto it = std::lower_bound(owners_.begin(), owners_.end(), object,
                                   [](const auto& p, const GameObject* o) { return std::less<>{}(p.first, o); });
        return it != owners_.end() && it->first == object ? it->second : nullptr;
    };
    entries_.clear();
    entries_.reserve(colliders_.size());
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        Rigidbody* body = nullptr;
        if (!owners_.empty()) {
            // The nearest registered body up the parent chain.
            for (const Transform* t = &c->transform(); t && !body; t = t->parent()) body = bodyOn(&t->gameObject());
        }
        entries_.push_back({c, body, c->isTrigger, c->worldShape()});
    }
}

namespace {
// Surfaces whose normal rises at least this steeply count as ground to stand on (about 45 degrees).
constexpr float kWalkableNormalY = 0.7f;
}  // namespace

void PhysicsWorld::MoveBodies(float dt) {
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody& body = *ref.get();
        if (body.isKinematic) continue;
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        auto refresh = [&] {
            for (Entry& e : entries_)
                if (e.body == &body) e.shape = e.collider->worldShape();
        };
        t.setPosition(t.position() + body.velocity * dt);
        refresh();
        for (Entry& mine : entries_) {
            if (mine.body != &body || mine.trigger) continue;
            for (const Entry& other : entries_) {
                if (other.body == &body || other.trigger) continue;
                if (!collision::BoundsOverlap(mine.shape, other.shape)) continue;
                Vec3 normal;
                float depth = 0.f;
                if (!collision::Penetration(mine.shape, other.shape, normal, depth)) continue;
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
        if (!collision::Overlaps(x.shape, y.shape)) return;
        const bool xFirst = x.collider->instanceId() < y.collider->instanceId();
        const Entry& a = xFirst ? x : y;
        const Entry& b = xFirst ? y : x;
        auto bodyObject = [](const Entry& e) -> Ref<GameObject> {
            if (!e.body || &e.body->gameObject() == &e.collider->gameObject()) return {};
            return &e.body->gameObject();
        };
        found_.push_back({a.collider->instanceId(), b.collider->instanceId(), a.collider, b.collider,
                          a.collider->joins_, b.collider->joins_, bodyObject(a), bodyObject(b)});
    };
    // Only pairs with a body on some side can touch, and static ones never meet each other. Static
    // colliders are filed in slices along z (the course runs that way), so each body collider looks only
    // at those near it; body colliders meet each later body collider directly.
    constexpr float kSlice = 8.f;
    std::vector<std::size_t> bodies;
    float zLow = 0.f, zHigh = 0.f;
    bool any = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.body) {
            bodies.push_back(i);
            continue;
        }
        zLow = any ? std::min(zLow, e.shape.boundsMin.z) : e.shape.boundsMin.z;
        zHigh = any ? std::max(zHigh, e.shape.boundsMax.z) : e.shape.boundsMax.z;
        any = true;
    }
    if (bodies.empty()) return;
    auto sliceOf = [&](float z) {
        return static_cast<std::size_t>(std::clamp((z - zLow) / kSlice, 0.f, (zHigh - zLow) / kSlice));
    };
    const std::size_t slices = any ? sliceOf(zHigh) + 1 : 0;
    slices_.assign(slices, {});
    for (std::size_t i = 0; i < entries_.size() && any; ++i) {
        const Entry& e = entries_[i];
        if (e.body) continue;
        for (std::size_t k = sliceOf(e.shape.boundsMin.z); k <= sliceOf(e.shape.boundsMax.z); ++k) slices_[k].push_back(i);
    }
    visited_.assign(entries_.size(), std::numeric_limits<std::size_t>::max());
    for (std::size_t bi = 0; bi < bodies.size(); ++bi) {
        const std::size_t i = bodies[bi];
        const Entry& x = entries_[i];
        if (any && x.shape.boundsMax.z >= zLow && x.shape.boundsMin.z <= zHigh)
            for (std::size_t k = sliceOf(x.shape.boundsMin.z); k <= sliceOf(x.shape.boundsMax.z); ++k)
                for (std::size_t j : slices_[k]) {
                    if (visited_[j] == i) continue;
                    visited_[j] = i;
                    const Entry& y = entries_[j];
                    if ((x.trigger || y.trigger) && collision::BoundsOverlap(x.shape, y.shape)) consider(x, y);
                }
        for (std::size_t bj = bi + 1; bj < bodies.size(); ++bj) {
            const Entry& y = entries_[bodies[bj]];
            if (y.body == x.body || !(x.trigger || y.trigger)) continue;
            if (collision::BoundsOverlap(x.shape, y.shape)) consider(x, y);
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Contact& p, const Contact& q) {
        return std::tie(p.idA, p.idB) < std::tie(q.idA, q.idB);
    });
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
        std::vector<Ref<Component>> listeners;
        listeners.reserve(g->components().size());
        for (const auto& comp : g->components()) listeners.emplace_back(comp.get());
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

template <class Fn>
void PhysicsWorld::ForEachQueried(std::uint32_t layerMask, bool hitTriggers, Fn&& fn) const {
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if ((Layers::Bit(c->gameObject().layer()) & layerMask) == 0) continue;
        if (c->isTrigger && !hitTriggers) continue;
        fn(*c);
    }
}

namespace {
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
        if (!collision::RayCast(c.worldShape(), origin, direction, bestDistance, distance, normal)) return;
        if (best && distance >= bestDistance) return;
        best = &c;
        bestDistance = distance;
        bestNormal = normal;
    });
    if (!best) return false;
    hit = {origin + direction * bestDistance, bestNormal, bestDistance, best, &best->gameObject()};
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    if (!NormalizeRay(direction, maxDistance)) return hits;
    ForEachQueried(layerMask, hitTriggers, [&](Collider& c) {
        float distance = 0.f;
        Vec3 normal;
        if (collision::RayCast(c.worldShape(), origin, direction, maxDistance, distance, normal))
            hits.push_back({origin + direction * distance, normal, distance, &c, &c.gameObject()});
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
    });
    return found;
}

}  // namespace engine
