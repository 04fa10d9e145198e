#pragma once
// Ride: what a ride bridge keeps about the racer it carries, owned by the ride's callbacks rather than
// by the bridge. The steps every ride shares at its start and end are the racer's own
// (CharacterBase::BeginRide, EndRide).
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

class Ride {
  public:
    // Remembers the racer and the parent it has now.
    explicit Ride(CharacterBase& racer);

    // The racer, or nullptr once it is gone.
    CharacterBase* racer() const { return character_.get(); }
    // The parent the racer had when the ride began; nullptr for a racer at the root, or when that
    // parent has gone since (the racer is then let go at the root rather than under the ride's parts).
    engine::Transform* parent() const;

    // World positions of points[from] up to points[to] (both included, clamped to the list).
    static std::vector<engine::Vec3> Positions(const std::vector<engine::Ref<engine::GameObject>>& points,
                                               std::size_t from, std::size_t to);

  private:
    engine::Ref<CharacterBase> character_;
    engine::Ref<engine::GameObject> parent_;
};

}  // namespace snowbridge
