#pragma once
// AdCardView: draws what the local house-ads service is showing, over everything else: the
// interstitial card (a skin on a little stage, a line inviting the player to try it, and a close
// button that wakes after a delay), the rewarded card (a countdown, then the reward line and the close
// button; a skip button closes it early for nothing) and the banner strip along the bottom. It only
// mirrors the service's state each frame and passes the buttons' presses back to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/sdk/LocalAdService.h"

namespace snowbridge {

// The colours of a skin as the interstitial's stage shows it.
struct AdSkinLook {
    std::string name;
    engine::Vec3 body{1.f};
    engine::Vec3 accent{1.f};
    engine::Vec3 face{1.f};
};

class AdCardView : public engine::Component {
  public:
    std::shared_ptr<sdk::LocalAdService> service;
    std::vector<AdSkinLook> looks;

    engine::Ref<engine::GameObject> interstitialCard;
    engine::Ref<engine::GameObject> rewardedCard;
    engine::Ref<engine::GameObject> bannerStrip;
    engine::Ref<engine::Button> btnCloseInterstitial;
    engine::Ref<engine::Button> btnCloseRewarded;
    engine::Ref<engine::Button> btnSkip;
    engine::Ref<engine::Text> txtSkinName;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<engine::GameObject> objCountdown;
    engine::Ref<engine::GameObject> objRewardEarned;
    engine::Ref<engine::Image> imgBody;
    engine::Ref<engine::Image> imgHead;
    engine::Ref<engine::Image> imgHat;

    void OnClose();

  protected:
    void LateUpdate() override;

  private:
    void ShowSkin(std::size_t index);
    int shownInterstitials_ = -1;
};

}  // namespace snowbridge
