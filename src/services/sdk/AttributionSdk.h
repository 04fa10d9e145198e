#pragma once
// The attribution SDK as the game sees it: only where its server is.
#include <string>

namespace snowbridge::sdk {

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void SetHost(const std::string& hostPrefix, const std::string& hostName) = 0;
};

}  // namespace snowbridge::sdk
