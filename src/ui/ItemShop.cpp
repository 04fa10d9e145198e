/*
 * Keeps one shop slot's frame and icon in step with the save data and puts its skin on. A click
 * and the roulette's landing both go through WearAndShow and differ only in whether the skin must
 * already be owned.
 */
#include "ui/ItemShop.h"

#include "game/GameManager.h"
#include "progress/DataManager.h"
#include "racers/PlayerController.h"
#include "ui/PanelShop.h"
#include "view/Cinemacine.h"

namespace snowbridge {
namespace {

bool Owns(PlayerSkin skin) {
    const DataManager* data = DataManager::Instance();
    return data && data->playerData.CheckSkinCollected(skin);
}

}  // namespace

void ItemShop::Frame(const UiSprite& sprite) {
    if (engine::Image* frame = imgLayout.get()) sprite.ApplyTo(*frame);
}

// Without save data the slot falls back to the ordinary frame and the dark icon, since Owns then
// answers false.
void ItemShop::Refresh() {
    const DataManager* data = DataManager::Instance();
    Frame(data && data->playerData.skinUsed == skin ? sprChoose : sprNormal);
    if (engine::Image* icon = imgIcon.get()) icon->tint = Owns(skin) ? kOwnedTint : kLockedTint;
}

void ItemShop::OnSelect(PlayerSkin skinId) {
    Frame(skinId == skin ? sprChoose : sprNormal);
}

void ItemShop::UnSelect() {
    Frame(sprNormal);
}

void ItemShop::WearAndShow() {
    if (GameManager* gm = GameManager::ins.get())
        if (PlayerController* player = gm->player.get()) player->WearSkin(skin);
    if (Cinemacine* show = Cinemacine::Instance()) show->SetSkin(static_cast<int>(skin), false);
    // Comes last: the refresh redraws each listed slot, this one included, from the save data as
    // it stands after the change.
    if (PanelShop* shop = mng.get()) shop->RefreshShop();
}

void ItemShop::BtnSelect() {
    if (Owns(skin)) WearAndShow();
}

void ItemShop::UnClock() {
    if (!Owns(skin)) WearAndShow();
}

}  // namespace snowbridge
