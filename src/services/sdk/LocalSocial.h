#pragma once
// The local social SDK: initialises at once and records and logs every call; nothing leaves the machine.
#include <string>
#include <vector>

#include "services/sdk/SocialSdk.h"

namespace snowbridge::sdk {

class LocalSocial final : public SocialSdk {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    std::vector<std::string> calls;

  private:
    bool initialized_ = false;
};

}  // namespace snowbridge::sdk
