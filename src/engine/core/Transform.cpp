/*
 * Derives world placement by recursing through the parent links, and converts world-space writes
 * back into the stored local values. Changes to those values end in Touch, whose stamp tells
 * position() whether its cached result still holds. Watched transforms get new stamps pushed down
 * to them, the others walk up to find the newest. SetParent relinks the tree, ends the watch and
 * can restore the world placement.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: unrotated, with scale 2 and position (3,0,0), the local
    // point (1,0,0) becomes (5,0,0) in the parent's space.
    Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, then this transform's own steps in reverse.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // A flattened axis has no inverse, so it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::WatchChain() const {
    if (watched_) return;
    // The parent goes first, because its chainChanged_ is read next and is kept current only while
    // it is watched.
    if (parent_) parent_->WatchChain();
    chainChanged_ = parent_ ? std::max(stamp_, parent_->chainChanged_) : stamp_;
    watched_ = true;
}

void Transform::PassDown(std::uint64_t stamp) const {
    // No max is needed: stamps only grow, so the one passed down is the newest. Skipping an
    // unwatched child loses nothing, since nothing below it is watched.
    chainChanged_ = stamp;
    for (const Transform* c : children_)
        if (c->watched_) c->PassDown(stamp);
}

void Transform::Unwatch() const {
    if (!watched_) return;
    watched_ = false;
    for (const Transform* c : children_) c->Unwatch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // If the value was worked out at stamp 40 and the chain last changed at 37, it is reused; a
    // parent moving at 41 forces a new one.
    if (positionKnown_ && chainStamp() <= positionAt_) return position_;
    position_ = parent_->TransformPoint(localPosition_);
    positionAt_ = s_changes_;
    positionKnown_ = true;
    return position_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Touch();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    // A target at almost the same position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < math::kEpsilon) return;
    setRotation(math::LookRotation(dir, up));
}

void Transform::Translate(Vec3 offset, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * offset);
    else
        setPosition(position() + offset);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat q = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ++s_reparents_;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts a transform as its own child, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("SetParent: '" + owner_.name() + "' cannot become a child of its own descendant");
        return;
    }
    // Read before detaching, while the old chain can still be walked.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    Unwatch();  // The watch never reached the new chain.
    if (newParent) {
        parent_ = newParent;
        ++s_reparents_;
        newParent->children_.push_back(this);
        // A child lives in its parent's scene.
        Scene& target = newParent->gameObject().scene();
        if (&target != &owner_.scene()) owner_.scene().MoveTree(owner_, target);
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 4 under a parent scale of 2 gives local 2. Where the parent's scale is about
        // zero, the world value is taken unchanged.
        auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are kept: a former root was not touched by
    // DetachFromParent, yet its chain is new.
    Touch();
    owner_.OnHierarchyChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The transform is already out of the list, so with three siblings an index of 9 becomes 2,
    // the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        // Only the first child with a matching name is followed, without backtracking to a
        // namesake. An empty path returns this transform itself.
        for (Transform* c : t->children_)
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
