/*
 * Finds the rigid body a collider moves with, and ties its membership in the physics world to
 * being enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // A disabled body does not stop the search, which goes on up the parents.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled())
                return body;
    return {};
}

void Collider::OnEnable() {
    Engine::Current().physics().Add(*this);
}
void Collider::OnDisable() {
    Engine::Current().physics().Remove(*this);
}

}  // namespace engine
