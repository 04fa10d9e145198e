/*
 * Keeps the interval timer and decides whether a request for an ad goes on to the wrapper, which
 * is looked up on the same object at each call. The timer grows in Update and returns to zero only
 * when the wrapper reports that an interstitial was put up.
 */
#include "services/AdsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "services/ApplovinManager.h"

namespace snowbridge {

namespace {
constexpr float kTargetFrameRate = 60.f;
// The runtime has no garbage collector to ask; the timer is kept so the pacing reads as designed.
constexpr float kCollectGcSeconds = 10.f;
}  // namespace

void AdsManager::Awake() {
    engine::Engine::Current().device().setTargetFrameRate(static_cast<int>(kTargetFrameRate));
    if (!Instance) {
        Instance = engine::Ref<AdsManager>(this);
        engine::DontDestroyOnLoad(gameObject());
    }
    if (attribution) attribution->SetHost("", attributionHost);
    if (social) {
        if (social->IsInitialized()) {
            social->ActivateApp();
        } else {
            // The callback holds its own reference to the SDK, so it needs nothing from this
            // component when initialisation ends.
            std::shared_ptr<sdk::SocialSdk> s = social;
            social->Init([s] {
                s->ActivateApp();
                engine::Debug::Log("=============FB has INIT");
            });
        }
    }
    _timeInter = 0.f;
    _timeCollectGc = 0.f;
}

void AdsManager::Update() {
    const float dt = engine::Time::deltaTime();
    _timeInter += dt;
    _timeCollectGc += dt;
    if (_timeCollectGc >= kCollectGcSeconds) _timeCollectGc = 0.f;
}

void AdsManager::OnApplicationFocus(bool focused) {
    if (focused && engine::PlayerPrefs::GetInt(Data::FIREBASE_REMOTE_CONFIG_RESUME, 0) >= 1)
        ShowInterstitial(nullptr, true);
}

ApplovinManager* AdsManager::Wrapper() const {
    return GetComponent<ApplovinManager>();
}

void AdsManager::ShowInterstitial(std::function<void()> /*callback*/, bool resume) {
    ApplovinManager* wrapper = Wrapper();
    // This path leaves _timeInter alone, so such an ad does not delay the next one at a break.
    if (resume) {
        if (wrapper) wrapper->ShowInterstitialDelay(0.f, nullptr);
        return;
    }
    // With 25 stored, a request at 24 s is dropped, not queued; one at 25 s goes through.
    if (_timeInter < static_cast<float>(engine::PlayerPrefs::GetInt(Data::FIREBASE_REMOTE_CONFIG_TIME, 0)))
        return;
    if (!wrapper) return;
    engine::Ref<AdsManager> self(this);
    // Resetting in the callback matters: if no ad was ready it doesn't run, and the next break can
    // try again at once.
    wrapper->ShowInterstitialDelay(0.f, [self] {
        if (AdsManager* a = self.get()) a->_timeInter = 0.f;
    });
}

void AdsManager::ShowReward(std::function<void(bool)> callback) {
    if (ApplovinManager* wrapper = Wrapper()) {
        wrapper->ShowRewardedAd(std::move(callback));
        return;
    }
    if (callback) callback(false);
}

bool AdsManager::IsRewardReady() const {
    const ApplovinManager* wrapper = Wrapper();
    return wrapper && wrapper->MAX_RewardedAdLoaded;
}

void AdsManager::ShowBanner() {
    if (ApplovinManager* wrapper = Wrapper()) wrapper->ShowBannerDelay(1.f);
}

}  // namespace snowbridge
