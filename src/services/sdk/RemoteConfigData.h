#pragma once
// What the local remote-configuration service serves: key -> value (bool, number or text), and an
// optional "nextFetch" ("fail", "throttle" or "pending") that makes the next fetch end that way, so
// every branch of a fetch can be tried. The shipped file is assets/services/remote-config.json; an
// override file's keys replace the shipped ones.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "services/sdk/RemoteConfigSdk.h"

namespace snowbridge::sdk {

enum class FetchOutcome { Success, Fail, Throttle, Pending };

struct RemoteConfigData {
    std::map<std::string, ConfigEntry> values;
    std::optional<FetchOutcome> nextFetch;

    // Keys of `over` replace those here; its nextFetch, when set, wins.
    RemoteConfigData MergedWith(const RemoteConfigData& over) const;
};

// Throws engine::data::DataError naming the file, line and field of a fault.
RemoteConfigData LoadRemoteConfigData(const std::filesystem::path& file);
RemoteConfigData ParseRemoteConfigData(const std::string& text, const std::string& fileName);

}  // namespace snowbridge::sdk
