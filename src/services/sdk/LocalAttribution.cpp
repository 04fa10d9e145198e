/*
 * Turns each host setting into the text of its call, keeps it in `calls` and logs it.
 */
#include "services/sdk/LocalAttribution.h"

#include "engine/core/Log.h"

namespace snowbridge::sdk {

void LocalAttribution::SetHost(const std::string& hostPrefix, const std::string& hostName) {
    calls.push_back("SetHost(\"" + hostPrefix + "\", \"" + hostName + "\")");
    engine::Debug::Log("attribution: " + calls.back());
}

}  // namespace snowbridge::sdk
