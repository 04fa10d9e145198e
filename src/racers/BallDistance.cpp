/*
 * Sets the snowball's forward offset from its scale; scale 5.5 gives 0.35 + 0.3 * 4.5 / 9 = 0.5.
 */
#include "racers/BallDistance.h"

#include "engine/core/Transform.h"

namespace snowbridge {

void BallDistance::Update() {
    const float s = transform().localScale().x;
    const float a = s <= 1.f ? 0.35f : 0.35f + 0.3f * (s - 1.f) / 9.f;
    transform().setLocalPosition({0.f, 0.f, a});
}

}  // namespace snowbridge
