#pragma once
// BoosterFx: the look of a running booster. Its children stream backwards past the racer, each at its
// own pace, and start again in front once they are behind, like wind at speed; the object itself
// turns slowly about its vertical axis when `spin` is set (a glowing ring round a big snowball).
#include "engine/core/Component.h"

namespace snowbridge {

class BoosterFx : public engine::Component {
  public:
    float streamSpeed = 9.f;  // Units per second, backwards along the object's own z.
    float front = 0.9f;       // Where a streak starts again...
    float back = -1.6f;       // ...once it has passed here.
    float spin = 0.f;         // Degrees per second.

    bool viewOnly() const override { return true; }

  protected:
    void LateUpdate() override;
};

}  // namespace snowbridge
