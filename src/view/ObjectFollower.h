#pragma once
// ObjectFollower: moves its object to the world position of a target every frame, rotation untouched
// (the camera rig rides on it behind the player).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace snowbridge {

class ObjectFollower : public engine::Component {
  public:
    engine::Ref<engine::GameObject> transFollower;  // May be empty: then the object stays put.

    // After the racers have moved in Update, so the camera never lags a frame behind.
    void LateUpdate() override;
};

}  // namespace snowbridge
