#include "services/AdsManager.h"

#include "engine/core/Log.h"

namespace snowbridge {

// No ad mediation is wired in yet: nothing is ever loaded, so no ad can be shown.
void AdsManager::ShowInterstitial(std::function<void()> /*callback*/, bool resume) {
    engine::Debug::Log(std::string("interstitial asked for") + (resume ? " (resume)" : "") + "; none loaded");
}

void AdsManager::ShowReward(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

bool AdsManager::IsRewardReady() const { return false; }

}  // namespace snowbridge
