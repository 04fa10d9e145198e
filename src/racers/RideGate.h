#pragma once
// RideGate: what a racer meets in a ride's trigger volume. The ride bridges answer it, so a racer
// starts any ride through this one call without knowing the rides.
namespace engine {
class Collider;
}

namespace snowbridge {

class CharacterBase;

class RideGate {
  public:
    virtual ~RideGate() = default;
    // The tag of the volume that starts the ride ("Elevator", "Ray", "IceBridge").
    virtual const char* gateTag() const = 0;
    // Whoever enters rides.
    virtual void OnRacerEnter(CharacterBase& racer) = 0;
};

// The ride whose volume `volume` is: a gate on the volume's object (or, with `orParents`, on the
// nearest of its parents that has one) whose tag the volume carries; nullptr for any other volume.
RideGate* RideGateOf(engine::Collider& volume, bool orParents);

}  // namespace snowbridge
