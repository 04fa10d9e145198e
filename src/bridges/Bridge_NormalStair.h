#pragma once
// The stair bridge: a plain bridge whose steps appear as the front of the land reaches them.
#include <vector>

#include "bridges/SnowFedBridge.h"

namespace snowbridge {

class Bridge_NormalStair : public SnowFedBridge<float> {
  public:
    Bridge_NormalStair() : SnowFedBridge(SnowFedRules{}) {}

    // The steps, hidden until reached; never hidden again.
    std::vector<engine::Ref<engine::GameObject>> listCube;
    // Rides on the front of the land.
    engine::Ref<engine::GameObject> trigger;

  protected:
    void AfterFeeding() override;
};

}  // namespace snowbridge
