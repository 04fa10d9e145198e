#pragma once
// Panel_UnlockSkin: the free skin offered after a win, for a rewarded ad. The decline button comes
// after a short wait; closing either way runs the stored callback once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "progress/PlayerSkin.h"
#include "ui/OfferAfterImage.h"
#include "ui/ShopTunables.h"

namespace snowbridge {

class Panel_UnlockSkin : public engine::Component {
  public:
    float noThanksDelay = ShopTunables{}.noThanksDelay;  // Seconds before the offer can be turned down.

    engine::Ref<engine::GameObject> objNoThanks;
    std::function<void()> _action;
    PlayerSkin skinId = PlayerSkin::Skin_0;
    // Lit only while a rewarded ad can be shown, so it is never a dead button.
    engine::Ref<engine::Button> btnUnLock;
    // What stays on screen while the fade after the offer covers it.
    engine::Ref<OfferAfterImage> afterImage;

    void OnShow(std::function<void()> c, PlayerSkin skin);
    void BtnUnLock();
    void ClaimSkin(bool b);
    void BtnNoThanks();

  protected:
    void Update() override;

  private:
    void Close();
};

}  // namespace snowbridge
