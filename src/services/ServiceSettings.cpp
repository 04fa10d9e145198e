/*
 * Fills the file-backed settings and leaves this run's fields at their defaults.
 */
#include "services/ServiceSettings.h"

namespace snowbridge {

ServiceSettings ServiceSettings::Load(const std::filesystem::path& servicesDir) {
    ServiceSettings s;
    s.account = AccountConfig::Load(servicesDir / "account.json");
    // Takes the folder, not a file, because the resource has its own path below it.
    s.glimmerfox = GlimmerfoxConfig::Load(servicesDir);
    s.houseAds = sdk::LoadHouseAdsConfig(servicesDir / "house-ads.json");
    s.remoteConfig = sdk::LoadRemoteConfigData(servicesDir / "remote-config.json");
    return s;
}

}  // namespace snowbridge
