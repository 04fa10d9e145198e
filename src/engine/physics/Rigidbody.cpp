/*
 * Joins the running engine's physics world on enable and leaves it again on disable.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    Engine::Current().physics().Add(*this);
}
void Rigidbody::OnDisable() {
    Engine::Current().physics().Remove(*this);
}

}  // namespace engine
