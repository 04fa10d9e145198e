#pragma once
// Object pool keyed by template: spawning reuses a copy that has been put away (deactivated).
//
// A copy is one generation per use: putting it away, or handing it out again after it was deactivated
// some other way, makes every earlier handle to it (its root object) read as empty, so a holder from
// its last use cannot move or put away the copy someone else now uses.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine::SimplePool {

// An inactive pooled copy of `tpl` if there is one, else a new instance; placed at the world position
// and rotation and shown (so its components get OnEnable again).
GameObject& Spawn(const TemplatePtr& tpl, Vec3 position, Quat rotation);
// Puts a spawned copy away for reuse (deactivates it and ends its handles). An object no pool made is
// only deactivated.
void Despawn(GameObject& object);
// Copies of `tpl` that are alive (in use or put away).
std::size_t CountAlive(const TemplatePtr& tpl);
// Copies of `tpl` that are out (spawned and not put away).
std::size_t CountInUse(const TemplatePtr& tpl);

}  // namespace engine::SimplePool
