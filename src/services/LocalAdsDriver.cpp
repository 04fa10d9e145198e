/*
 * Passes on each frame's unscaled time; idle while service is unset.
 */
#include "services/LocalAdsDriver.h"

#include "engine/core/Clock.h"

namespace snowbridge {

void LocalAdsDriver::Update() {
    if (service) service->Update(engine::Time::unscaledDeltaTime());
}

}  // namespace snowbridge
