#pragma once
// How the local house-ads service behaves: how long a load takes, which loads fill, how long each
// card stays up and what an impression earns. Read from assets/services/house-ads.json.
#include <cstdint>
#include <filesystem>
#include <string>

namespace snowbridge::sdk {

struct HouseAdsConfig {
    std::string networkName = "HouseAds";
    // Real seconds from a load request to its loaded or load-failed event.
    float loadLatencySeconds = 0.5f;
    // Which loads fill, one character per load of a format, cycled: '1' fills, '0' fails. When empty,
    // loads fill at `fillRate`, drawn from the service's own generator seeded with `fillSeed`.
    std::string fillPattern = "1";
    float fillRate = 1.f;
    std::uint64_t fillSeed = 1;
    // Which shows fail to display, like fillPattern ('1' fails); "0" never fails.
    std::string displayFailPattern = "0";
    // Ad durations, counted in real frames of 1/60 s so unattended runs stay deterministic.
    int interstitialCloseDelayFrames = 120;  // The close button becomes active.
    int interstitialSelfCloseFrames = 240;   // Nobody at the window: the card closes itself.
    int rewardedCountdownFrames = 300;       // The reward is earned and the close button shows.
    int rewardedSelfCloseFrames = 330;
    double interstitialRevenue = 0.0;
    double rewardedRevenue = 0.0;
    double bannerRevenue = 0.0;
};

// Throws engine::data::DataError naming the file, line and field of a fault.
HouseAdsConfig LoadHouseAdsConfig(const std::filesystem::path& file);

}  // namespace snowbridge::sdk
