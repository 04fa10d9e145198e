#pragma once
// Object pool keyed by template: spawning reuses a copy that has been put away (deactivated).
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine::SimplePool {

// An inactive pooled copy of `tpl` if there is one, else a new instance; placed at the world position
// and rotation and shown (so its components get OnEnable again).
GameObject& Spawn(const TemplatePtr& tpl, Vec3 position, Quat rotation);
// Puts a spawned copy away for reuse.
void Despawn(GameObject& object);
// Copies of `tpl` that are alive (in use or put away).
std::size_t CountAlive(const TemplatePtr& tpl);

}  // namespace engine::SimplePool
