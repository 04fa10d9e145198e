#pragma once
// A plain bridge that leaves the racer's state and its land's layers as they are.
#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class StageConnector_5 : public SnowFedBridge<float> {
  public:
    StageConnector_5() : SnowFedBridge(SnowFedRules{.laneCheck = false, .keepsRacerState = true}) {}
};

}  // namespace snowbridge
