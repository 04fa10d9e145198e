#pragma once
// GlimmerfoxConfig: the ad-unit resource, "GlimmerFox/Glimmerfox_config" in the services resource
// folder (assets/services/GlimmerFox/Glimmerfox_config.json).
#include <filesystem>
#include <string>

namespace snowbridge {

struct GlimmerfoxConfig {
    static constexpr const char* kResourcePath = "GlimmerFox/Glimmerfox_config";

    std::string bannerID_AppLovin;
    std::string interID_AppLovin;
    std::string rewardID_AppLovin;
    std::string appsfly_dev_keyID;
    std::string appsfly_IOS_APPID;

    // Reads the resource under `resourceDir`; throws engine::data::DataError naming file, line, field.
    static GlimmerfoxConfig Load(const std::filesystem::path& resourceDir);
};

}  // namespace snowbridge
