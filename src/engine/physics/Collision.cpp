/*
 * Answers whether two world shapes, each a sphere or an oriented box, overlap, how far to push the
 * first out of the second, and where a ray enters a shape. The public functions pick a helper by
 * the shapes' kinds; the helpers keep no state and hand results back through reference parameters.
 * BoxesOverlap and SphereBoxOverlap repeat the arithmetic of BoxBox and SphereBox, so a change to
 * one of a pair belongs in the other too, or Penetration and Overlaps will disagree.
 */
#include "engine/physics/Collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::collision {

namespace {

constexpr float kParallel = 1e-6f;
// Edge-edge axes win only when clearly shallower than a face axis, so that resting contacts push
// out along face normals.
constexpr float kEdgeBias = 1.05f;

// Half the length of the box's shadow on a unit axis. Half extents (1, 2, 3) along the world axes,
// seen on (0.6, 0.8, 0), give 0.6 + 1.6 = 2.2.
[[gnu::always_inline]] inline float ProjectedRadius(const WorldShape& box, Vec3 axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Any axis on which the shadows are apart ends the search. The outputs are written as axes are
// tried, so they may hold leftovers of an earlier axis when this returns false.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    const Vec3 offset = b.center - a.center;
    float bestScore = std::numeric_limits<float>::max();
    auto test = [&](Vec3 axis, bool edge) {
        const float along = glm::dot(offset, axis);
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(along);
        if (overlap <= 0.f) return false;
        // The bias affects only the choice: an edge overlap of 1.00 scores 1.05 and loses to a
        // face overlap of 1.04, while depth keeps the unscaled overlap.
        const float score = edge ? overlap * kEdgeBias : overlap;
        if (score < bestScore) {
            bestScore = score;
            depth = overlap;
            // The offset runs from a to b, so the normal must point against it to push a away.
            normal = along > 0.f ? -axis : axis;
        }
        return true;
    };
    for (const Vec3& axis : a.axes)
        if (!test(axis, false)) return false;
    for (const Vec3& axis : b.axes)
        if (!test(axis, false)) return false;
    for (const Vec3& ea : a.axes)
        for (const Vec3& eb : b.axes) {
            const Vec3 cross = glm::cross(ea, eb);
            const float length = glm::length(cross);
            if (length < kParallel) continue;  // Parallel edges: the face axes decide.
            // Dividing by the length makes the axis a unit one; otherwise its overlap could not be
            // compared with those of the faces.
            if (!test(cross / length, true)) return false;
        }
    return true;
}

// Compares exactly, since the shortcuts in BoxesOverlap rely on it. A box turned by even a
// rounding error just takes the full set of tests.
bool IsWorldAligned(const WorldShape& box) {
    return box.axes[0] == Vec3(1.f, 0.f, 0.f) && box.axes[1] == Vec3(0.f, 1.f, 0.f) &&
           box.axes[2] == Vec3(0.f, 0.f, 1.f);
}

// Whether BoxBox would find an overlap: the same sums on the same axes, without keeping the shallowest.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vec3 offset = b.center - a.center;
    auto separates = [&](Vec3 axis) {
        const float along = glm::dot(offset, axis);
        return ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(along) <= 0.f;
    };
    for (const Vec3& axis : a.axes)
        if (separates(axis)) return false;
    // Two boxes square to the world: every other axis is exactly one of those (or its negation, which
    // separates alike), so the answer is already known.
    const bool aSquare = IsWorldAligned(a);
    const bool bSquare = IsWorldAligned(b);
    if (aSquare && bSquare) return true;
    for (const Vec3& axis : b.axes)
        if (separates(axis)) return false;
    for (const Vec3& ea : a.axes)
        for (const Vec3& eb : b.axes) {
            const Vec3 cross = glm::cross(ea, eb);
            const float length = glm::length(cross);
            if (length < kParallel) continue;
            const Vec3 axis = cross / length;
            // Against a box square to the world, an edge axis along a world axis is exactly one of that
            // box's own axes or its negation (the square root of a float's square is its size), so it
            // was already tried.
            if ((aSquare || bSquare) && (axis.x == 0.f) + (axis.y == 0.f) + (axis.z == 0.f) >= 2) continue;
            if (separates(axis)) return false;
        }
    return true;
}

// Pushes the sphere out of the box.
bool SphereBox(const WorldShape& s, const WorldShape& box, Vec3& normal, float& depth) {
    const Vec3 rel = s.center - box.center;
    Vec3 local{glm::dot(rel, box.axes[0]), glm::dot(rel, box.axes[1]), glm::dot(rel, box.axes[2])};
    const Vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    // In the box's own frame, clamped is the box point nearest the centre, so the gap is zero once
    // the centre is inside or on the surface.
    const Vec3 gap = local - clamped;
    const float distance2 = glm::dot(gap, gap);
    if (distance2 > 0.f) {
        if (distance2 >= s.radius * s.radius) return false;
        const float distance = std::sqrt(distance2);
        const Vec3 n = gap / distance;
        normal = glm::normalize(box.axes[0] * n.x + box.axes[1] * n.y + box.axes[2] * n.z);
        depth = s.radius - distance;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int best = 0;
    float bestRoom = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // With half extents (2, 1, 1) and a centre at (1.5, 0, 0), the rooms are 0.5, 1 and 1: the
        // x face wins, and a radius of 1 gives a depth of 1.5.
        const float room = box.halfExtents[i] - std::abs(local[i]);
        if (room < bestRoom) {
            bestRoom = room;
            best = i;
        }
    }
    const auto axis = static_cast<std::size_t>(best);
    normal = local[best] >= 0.f ? box.axes[axis] : -box.axes[axis];
    depth = s.radius + bestRoom;
    return depth > 0.f;
}

// Whether SphereBox would find an overlap: the same sums, without the push-out.
bool SphereBoxOverlap(const WorldShape& s, const WorldShape& box) {
    const Vec3 rel = s.center - box.center;
    Vec3 local{glm::dot(rel, box.axes[0]), glm::dot(rel, box.axes[1]), glm::dot(rel, box.axes[2])};
    const Vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vec3 gap = local - clamped;
    const float distance2 = glm::dot(gap, gap);
    // The negated comparison, unlike a plain less-than, gives SphereBox's answer even when the
    // radius is not a number.
    if (distance2 > 0.f) return !(distance2 >= s.radius * s.radius);
    float bestRoom = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) bestRoom = std::min(bestRoom, box.halfExtents[i] - std::abs(local[i]));
    return s.radius + bestRoom > 0.f;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    const Vec3 offset = a.center - b.center;
    const float reach = a.radius + b.radius;
    const float distance2 = glm::dot(offset, offset);
    if (distance2 >= reach * reach) return false;
    const float distance = std::sqrt(distance2);
    // Nearly coincident centres give no usable direction, so the push goes up by almost the full
    // reach.
    normal = distance > kParallel ? offset / distance : math::Up();
    depth = reach - distance;
    return true;
}

// Keeps the latest entry and earliest exit over the three slabs. From (-3, 0, 0) along +x, a
// centred box of half extent 1 is entered at 2 and left at 4.
bool RayBox(const WorldShape& box, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
            Vec3& normal) {
    const Vec3 rel = origin - box.center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vec3 enterNormal{0.f};
    for (std::size_t i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, box.axes[i]);
        const float d = glm::dot(direction, box.axes[i]);
        const float e = box.halfExtents[static_cast<int>(i)];
        // A ray parallel to a slab never crosses its faces: it misses if outside, and otherwise
        // this axis sets no limit.
        if (std::abs(d) < kParallel) {
            if (std::abs(o) > e) return false;
            continue;
        }
        float t1 = (-e - o) / d;
        float t2 = (e - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            // Moving along the positive axis, the ray comes in through the negative face, and the
            // other way round.
            enterNormal = d > 0.f ? -box.axes[i] : box.axes[i];
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // A negative entry means the ray starts inside or the box lies behind it. Starting exactly on
    // a face, heading in, counts as a hit at distance 0.
    if (enter < 0.f || enter > maxDistance) return false;
    distance = enter;
    normal = enterNormal;
    return true;
}

// Solves t * t + 2 * b * t + c = 0, which holds only for a unit direction. Starting 5 from the
// centre of a unit sphere and aimed at it, b is -5, c is 24 and t is 4.
bool RaySphere(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
               Vec3& normal) {
    const Vec3 m = origin - s.center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.f) return false;  // Starts inside.
    if (b > 0.f) return false;  // Starts outside, pointing away.
    const float discriminant = b * b - c;
    if (discriminant < 0.f) return false;
    // The smaller root is the entry; the clamp keeps rounding from putting it slightly behind the
    // origin.
    const float t = std::max(0.f, -b - std::sqrt(discriminant));
    if (t > maxDistance) return false;
    distance = t;
    const Vec3 point = origin + direction * t;
    normal = s.radius > 0.f ? (point - s.center) / s.radius : -direction;
    return true;
}

}  // namespace

bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b, normal, depth);
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return SphereSphere(a, b, normal, depth);
    if (a.kind == Kind::Sphere) return SphereBox(a, b, normal, depth);
    // SphereBox takes the sphere first and pushes it out, so for a box as `a` the normal is turned
    // round.
    if (!SphereBox(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
    if (a.kind == Kind::Sphere && b.kind == Kind::Box) return SphereBoxOverlap(a, b);
    if (a.kind == Kind::Box && b.kind == Kind::Sphere) return SphereBoxOverlap(b, a);
    // Two spheres remain; their full test is cheap enough to reuse, and its push-out is dropped.
    Vec3 normal;
    float depth = 0.f;
    return Penetration(a, b, normal, depth);
}

bool RayCast(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
             Vec3& normal) {
    if (shape.kind == WorldShape::Kind::Box)
        return RayBox(shape, origin, direction, maxDistance, distance, normal);
    return RaySphere(shape, origin, direction, maxDistance, distance, normal);
}

}  // namespace engine::collision
