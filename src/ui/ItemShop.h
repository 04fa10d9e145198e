#pragma once
// ItemShop: one skin slot of the shop: its frame (chosen or ordinary) and its icon, dark while the
// skin is not owned.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "progress/PlayerSkin.h"
#include "ui/UiSprite.h"

namespace snowbridge {

class PanelShop;

class ItemShop : public engine::Component {
  public:
    static constexpr engine::Vec4 kOwnedTint{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Vec4 kLockedTint{0.f, 0.f, 0.f, 0.3f};

    PlayerSkin skin = PlayerSkin::Skin_0;
    engine::Ref<PanelShop> mng;
    engine::Ref<engine::Image> imgLayout;
    engine::Ref<engine::Image> imgIcon;
    UiSprite sprChoose;
    UiSprite sprNormal;

    // Chosen frame on the worn skin; icon lit when owned.
    void Refresh();
    // Chosen frame when `skinId` is this slot's skin.
    void OnSelect(PlayerSkin skinId);
    void UnSelect();
    // The slot's click: wears an owned skin; a skin not owned cannot be chosen.
    void BtnSelect();
    // Where the roulette lands: grants the skin unless it is already owned.
    void UnClock();

  private:
    void Frame(const UiSprite& sprite);
    void WearAndShow();
};

}  // namespace snowbridge
