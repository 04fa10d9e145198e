#pragma once
// The one facade through which the game asks for ads. So far it carries the editor switches the game
// flow reads; pacing and the mediation wrapper come with the ads work.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> Instance;

    bool ENABLE_DEBUG = false;
    // When set, the course already placed in the scene is used instead of building one.
    bool IS_TEST_MAP = false;
    bool IS_SHOW_ADS_EDITOR = false;
    bool isSpamAds = false;

    // Asks for an interstitial at a break of play; with `resume` the interval rule is skipped.
    void ShowInterstitial(std::function<void()> callback, bool resume);
    // Shows a rewarded ad; `callback` gets true when the reward was earned, false when none could be shown.
    void ShowReward(std::function<void(bool)> callback);
    bool IsRewardReady() const;

protected:
    void Awake() override { Instance = engine::Ref<AdsManager>(this); }
};

}  // namespace snowbridge
