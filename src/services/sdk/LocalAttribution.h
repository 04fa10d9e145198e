#pragma once
// The local attribution SDK: records and logs the host it is given; nothing leaves the machine.
#include <string>
#include <vector>

#include "services/sdk/AttributionSdk.h"

namespace snowbridge::sdk {

class LocalAttribution final : public AttributionSdk {
  public:
    void SetHost(const std::string& hostPrefix, const std::string& hostName) override;

    std::vector<std::string> calls;
};

}  // namespace snowbridge::sdk
