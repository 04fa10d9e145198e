#pragma once
// ADSShowManager: the timed interstitial mode. While remote configuration has it on (the facade's
// isSpamAds), it counts game time during play once the loading screen is done and shows an
// interstitial, bypassing the interval rule, every TIME_CONFIG_ADS seconds; in A/B case 1 it waits
// for the player's snowball to pass 0.8 of its largest size, at most TIME_OVERLOAD_CASE_1 seconds
// more. The game's own break-time requests are skipped meanwhile (their callers check isSpamAds).
#include <cstdint>

#include "engine/util/SingletonComponent.h"

namespace snowbridge {

class ADSShowManager : public engine::SingletonComponent<ADSShowManager> {
  public:
    float _countTime = 0.f;
    float TIME_CONFIG_ADS = 25.f;
    std::int64_t CASE_ABTEST = 0;
    std::int64_t TIME_OVERLOAD_CASE_1 = 3;

  protected:
    void Update() override;
};

}  // namespace snowbridge
