#pragma once
// BallDistance: keeps the snowball in front of the racer, farther the bigger it is: every frame its
// object's local position becomes (0, 0, 0.35) up to scale 1, moving out to (0, 0, 0.65) at scale 10.
#include "engine/core/Component.h"

namespace snowbridge {

class BallDistance : public engine::Component {
  public:
    void Update() override;
};

}  // namespace snowbridge
