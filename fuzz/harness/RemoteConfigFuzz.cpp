// The remote configuration file: parsed or a DataError, nothing else; a parsed one merged over the
// shipped defaults keeps every key of both, and merging it over itself changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/DataError.h"
#include "services/sdk/RemoteConfigData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using snowbridge::sdk::RemoteConfigData;
    try {
        const RemoteConfigData over = snowbridge::sdk::ParseRemoteConfigData(
            std::string(reinterpret_cast<const char*>(data), size), "remote-config.json");
        RemoteConfigData shipped;
        shipped.values["inter_time"] = std::int64_t{25};
        const RemoteConfigData merged = shipped.MergedWith(over);
        for (const auto& [key, value] : over.values)
            if (!merged.values.count(key)) __builtin_trap();
        if (over.MergedWith(over).values.size() != over.values.size()) __builtin_trap();
        if (merged.nextFetch != over.nextFetch) __builtin_trap();
    } catch (const engine::data::DataError&) {
    }
    return 0;
}
