#pragma once
// The lava bridge: the racer rides on top of its snowball; its gap is measured along z only.
#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class Bridge_Lava : public SnowFedBridge<engine::Vec3> {
  public:
    Bridge_Lava()
        : SnowFedBridge(SnowFedRules{
              .worldForward = true, .lookAhead = 0.2f, .enterStage = CharacterStage::Lava_Move}) {}
};

}  // namespace snowbridge
