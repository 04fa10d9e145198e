/*
 * Looks up the ride gate for a collider and accepts it only when the collider carries that gate's
 * own tag.
 */
#include "racers/RideGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace snowbridge {

RideGate* RideGateOf(engine::Collider& volume, bool orParents) {
    RideGate* gate =
        orParents ? volume.gameObject().GetComponentInParent<RideGate>() : volume.GetComponent<RideGate>();
    return gate && volume.CompareTag(gate->gateTag()) ? gate : nullptr;
}

}  // namespace snowbridge
