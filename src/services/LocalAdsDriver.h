#pragma once
// LocalAdsDriver: gives the local house-ads service its real frames, so its loads, cards and events
// move on once a frame on the main thread, whatever the game's time scale.
#include <memory>

#include "engine/core/Component.h"
#include "services/sdk/LocalAdService.h"

namespace snowbridge {

class LocalAdsDriver : public engine::Component {
  public:
    std::shared_ptr<sdk::LocalAdService> service;

  protected:
    void Update() override;
};

}  // namespace snowbridge
