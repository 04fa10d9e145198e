#pragma once
// The plain bridge: land built from snow, wanted half a unit ahead of the snowball the way the racer faces.
#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class Bridge_Normal : public SnowFedBridge<float> {
  public:
    Bridge_Normal() : SnowFedBridge(SnowFedRules{}) {}
};

}  // namespace snowbridge
