#pragma once
// Everything the outside services are set up from: the account, the ad-unit resource, the house-ads
// behaviour and the remote configuration the local service serves (all read from assets/services/),
// and how this run uses them (set by the app from its options).
#include <filesystem>
#include <optional>

#include "services/AccountConfig.h"
#include "services/GlimmerfoxConfig.h"
#include "services/sdk/HouseAdsConfig.h"
#include "services/sdk/RemoteConfigData.h"

namespace snowbridge {

struct ServiceSettings {
    AccountConfig account;
    GlimmerfoxConfig glimmerfox;
    sdk::HouseAdsConfig houseAds;
    sdk::RemoteConfigData remoteConfig;  // The shipped defaults of the service.

    // This run. An empty analytics file keeps the events in memory only.
    std::filesystem::path analyticsFile;
    std::optional<sdk::RemoteConfigData> remoteOverride;
    bool attended = false;      // A person at the window closes the ads.
    bool deterministic = true;  // Remote configuration arrives at a fixed frame.

    sdk::RemoteConfigData Served() const {
        return remoteOverride ? remoteConfig.MergedWith(*remoteOverride) : remoteConfig;
    }

    // Reads the files of `servicesDir`; throws engine::data::DataError on a bad one.
    static ServiceSettings Load(const std::filesystem::path& servicesDir);
};

}  // namespace snowbridge
