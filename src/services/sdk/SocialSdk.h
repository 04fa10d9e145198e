#pragma once
// The social SDK as the game sees it: initialisation with a completion, and app activations.
#include <functional>

namespace snowbridge::sdk {

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace snowbridge::sdk
