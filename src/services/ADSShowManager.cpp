/*
 * Adds frame time to one counter while the timed mode is on, then picks the rule by A/B case,
 * clears the counter and asks the facade for an interstitial.
 */
#include "services/ADSShowManager.h"

#include "engine/core/Clock.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "ui/Panel_Loading.h"

namespace snowbridge {

namespace {
constexpr float kBigSnowball = 0.8f;

// Until the start-up scene shows a loading screen, its absence counts as loading done.
bool LoadingDone() {
    const Panel_Loading* loading = Panel_Loading::Instance();
    return !loading || loading->isLoadingDone;
}
}  // namespace

void ADSShowManager::Update() {
    AdsManager* ads = AdsManager::Instance.get();
    // Leaving before time is added freezes the counter without clearing it.
    if (!GameManager::ins || !ads || !LoadingDone() || !ads->isSpamAds) return;
    _countTime += engine::Time::deltaTime();
    bool show = false;
    if (CASE_ABTEST != 1) {
        show = _countTime > TIME_CONFIG_ADS;
    } else if (_countTime > TIME_CONFIG_ADS) {
        const PlayerController* player = GameManager::ins->player.get();
        const bool bigBall = player && player->GetSnowSize() > kBigSnowball;
        // With the defaults 25 and 3, a small ball waits until the counter passes 28.
        show = bigBall || _countTime > TIME_CONFIG_ADS + static_cast<float>(TIME_OVERLOAD_CASE_1);
    }
    if (!show) return;
    _countTime = 0.f;
    ads->ShowInterstitial(nullptr, true);
}

}  // namespace snowbridge
