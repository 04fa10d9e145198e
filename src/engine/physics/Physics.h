#pragma once
// Physics:: reaches the current engine's physics world, as game code expects.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

inline constexpr float kInfinity = PhysicsWorld::kInfinity;

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             std::uint32_t layerMask = Layers::kAllLayers, bool hitTriggers = true);
// Whether the ray hits anything, when what it hits does not matter.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
             std::uint32_t layerMask = Layers::kAllLayers, bool hitTriggers = true);
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   std::uint32_t layerMask = Layers::kAllLayers, bool hitTriggers = true);
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius,
                                         std::uint32_t layerMask = Layers::kAllLayers,
                                         bool hitTriggers = true);

}  // namespace engine::Physics
