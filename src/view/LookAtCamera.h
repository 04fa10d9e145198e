#pragma once
// LookAtCamera: holds its object's world rotation at identity every frame, whatever its parent does
// (name labels over racers stay facing the camera while the racer turns).
#include "engine/core/Component.h"

namespace snowbridge {

class LookAtCamera : public engine::Component {
  public:
    void LateUpdate() override;
};

}  // namespace snowbridge
