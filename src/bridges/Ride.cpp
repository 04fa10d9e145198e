/*
 * Captures a racer's parent at the start of a ride and turns lists of marker objects into world
 * positions, testing each reference before use.
 */
#include "bridges/Ride.h"

#include <algorithm>

namespace snowbridge {

Ride::Ride(CharacterBase& racer) : character_(racer) {
    if (engine::Transform* p = racer.transform().parent()) parent_ = &p->gameObject();
}

engine::Transform* Ride::parent() const {
    engine::GameObject* p = parent_.get();
    return p ? &p->transform() : nullptr;
}

std::vector<engine::Vec3> Ride::Positions(const std::vector<engine::Ref<engine::GameObject>>& points,
                                          std::size_t from, std::size_t to) {
    std::vector<engine::Vec3> out;
    // A point that is gone is skipped, so the result can be shorter than the range asked for.
    for (std::size_t i = from; i <= to && i < points.size(); ++i)
        if (engine::GameObject* p = points[i].get()) out.push_back(p->transform().position());
    return out;
}

}  // namespace snowbridge
