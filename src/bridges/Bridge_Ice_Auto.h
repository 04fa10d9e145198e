#pragma once
// The self-running ice bridge: the racer slides on it and slides back when it lets go.
#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class Bridge_Ice_Auto : public SnowFedBridge<float> {
  public:
    Bridge_Ice_Auto()
        : SnowFedBridge(SnowFedRules{.worldForward = true, .enterStage = CharacterStage::Ice_Move_Auto}) {}
};

}  // namespace snowbridge
