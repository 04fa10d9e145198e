#pragma once
// The ice bridge: the racer slides on it; its gap is measured along z only.
#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class Bridge_Ice : public SnowFedBridge<engine::Vec3> {
  public:
    Bridge_Ice()
        : SnowFedBridge(SnowFedRules{
              .worldForward = true, .lookAhead = 0.2f, .enterStage = CharacterStage::Ice_Move}) {}
};

}  // namespace snowbridge
