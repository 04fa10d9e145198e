#pragma once
// PanelShop: the skin shop. Wears owned skins and draws a random skin not yet owned, for gold or for a
// rewarded ad, with a short roulette over the slots.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ShopTunables.h"

namespace snowbridge {

class ItemShop;

class PanelShop : public engine::Component {
  public:
    // Price, draws and the gap between them.
    ShopTunables tunables;

    engine::Ref<engine::Button> btnUnlockCoin;
    engine::Ref<engine::Button> btnUnlockAds;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtGold;
    // Slot i carries the skin whose value is i.
    std::vector<engine::Ref<ItemShop>> listItem;

    void OnShow();
    void RefreshShop();
    void BtnUnlockAds();
    void AdsDone(bool b);
    // The purchase for gold; the button's state keeps it from running below the price.
    void UnlockRandom(bool b);
    void OnClose();

    engine::Sequence ie_UnlockRandom();

  private:
    void ShowGold();
    void SetUnlockButtons(bool interactable);
    void StartRoulette();
};

}  // namespace snowbridge
