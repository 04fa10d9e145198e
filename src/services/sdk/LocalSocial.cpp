/*
 * Completes initialisation inside the call itself, setting the flag before the callback runs, so
 * the callback already finds the SDK initialised.
 */
#include "services/sdk/LocalSocial.h"

#include "engine/core/Log.h"

namespace snowbridge::sdk {

void LocalSocial::Init(std::function<void()> onInitComplete) {
    calls.push_back("Init");
    engine::Debug::Log("social: Init");
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void LocalSocial::ActivateApp() {
    calls.push_back("ActivateApp");
    engine::Debug::Log("social: ActivateApp");
}

}  // namespace snowbridge::sdk
