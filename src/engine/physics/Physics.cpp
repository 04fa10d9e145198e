/*
 * Forwards each query to the physics world of whichever engine Engine::Current() returns at that
 * call, and keeps no state between calls.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine::Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             bool hitTriggers) {
    return Engine::Current().physics().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

// Without a hit to fill in, the nearest collider does not matter, so this goes to RaycastAny,
// which stops at the first collider the ray meets instead of trying them all.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    return Engine::Current().physics().RaycastAny(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                   bool hitTriggers) {
    return Engine::Current().physics().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                         bool hitTriggers) {
    return Engine::Current().physics().OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace engine::Physics
