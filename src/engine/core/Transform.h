#pragma once
// Placement of a game object: local position, rotation and scale under an optional parent.
//
// World values are derived from the parent chain; the world position is kept from the last call while
// no transform up the chain changed (chainStamp), so a move is seen at once by everything below. The
// parent and child links are structural: they are kept true by the scene when objects are re-parented
// or destroyed, so a Transform* obtained from here is valid for the current call.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::Euler(degrees)); }

    // Change stamps, for caches of world values: every change of any transform takes the next number.
    // A value derived at currentStamp() is still good while chainStamp() (the newest change of this
    // transform and its parents) is not newer.
    static std::uint64_t currentStamp() { return s_changes_; }
    // Counts every change of any transform's parent, for caches of what lies up a chain.
    static std::uint64_t hierarchyStamp() { return s_reparents_; }
    std::uint64_t chainStamp() const {
        if (watched_) return chainChanged_;
        std::uint64_t newest = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) newest = std::max(newest, p->stamp_);
        return newest;
    }
    // From now on every change up this transform's chain is passed down to it as it happens, so that
    // chainStamp() is at hand without a walk: for what asks often about a chain that seldom changes (a
    // collider on the course). Re-parenting ends it for the moved transform and everything below.
    void WatchChain() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(math::Euler(degrees)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 right() const { return rotation() * math::Right(); }
    Vec3 up() const { return rotation() * math::Up(); }
    void setForward(Vec3 f) { setRotation(math::LookRotation(f)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    Mat4 localToWorldMatrix() const;

    // Turns the forward axis towards a world point, keeping up as close to `up` as it can.
    void LookAt(Vec3 worldPoint, Vec3 up = math::Up());
    void LookAt(const Transform& target, Vec3 up = math::Up()) { LookAt(target.position(), up); }
    void Translate(Vec3 offset, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents at once. With worldPositionStays the world placement is kept and the local values
    // change; without it the local values are kept. A null parent makes this a root. Parenting under
    // one's own descendant is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Transform& parent, bool worldPositionStays = true) {
        SetParent(&parent, worldPositionStays);
    }

    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(childCount()) - 1); }
    // A direct child by name, or a path of names separated by '/'. Inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class Scene;
    void DetachFromParent();
    void Touch() {
        stamp_ = ++s_changes_;
        if (watched_) PassDown(stamp_);
    }
    // Sets the chain stamp of this watched transform and of its watched descendants.
    void PassDown(std::uint64_t stamp) const;
    // Ends the watch of this transform and everything below it.
    void Unwatch() const;

    static inline std::uint64_t s_changes_ = 0;
    static inline std::uint64_t s_reparents_ = 0;
    std::uint64_t stamp_ = 0;
    // While watched, the newest stamp up the chain; every watched transform's parent is watched too.
    mutable std::uint64_t chainChanged_ = 0;
    mutable bool watched_ = false;
    // The world position as last worked out under a parent, and the stamp it was worked out at.
    mutable Vec3 position_{0.f};
    mutable std::uint64_t positionAt_ = 0;
    mutable bool positionKnown_ = false;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
};

}  // namespace engine
