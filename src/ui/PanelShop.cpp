/*
 * Runs the skin shop, where gold and a rewarded ad are two ways into the same roulette.
 * UnlockRandom opens a gold purchase first, while AdsDone goes on only after a reward; both then
 * call StartRoulette, which clears the frames and starts the timed draw. The last skin drawn is
 * given through its slot's UnClock, and EndGoldPurchase closes the sequence. RefreshShop sets the
 * slots and the unlock buttons from the save data.
 */
#include "ui/PanelShop.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "progress/DataManager.h"
#include "services/AdsManager.h"
#include "ui/CanvasManager.h"
#include "ui/ItemShop.h"
#include "ui/LandingFx.h"
#include "view/Cinemacine.h"

namespace snowbridge {
namespace {

bool RewardReady() {
    AdsManager* ads = AdsManager::Instance.get();
    return engine::Engine::Current().device().isOnline() && ads && ads->IsRewardReady();
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get()) b->interactable = interactable;
}

void ShowHome(bool shown) {
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (engine::GameObject* home = cm->panelHome.get()) home->SetActive(shown);
}

}  // namespace

void PanelShop::ShowGold() {
    const DataManager* data = DataManager::Instance();
    if (engine::Text* t = txtGold.get()) t->text = std::to_string(data ? data->playerData.coinCollected : 0);
}

void PanelShop::SetUnlockButtons(bool interactable) {
    SetInteractable(btnUnlockCoin, interactable);
    SetInteractable(btnUnlockAds, interactable);
}

void PanelShop::OnShow() {
    ShowGold();
    // The roulette turns this button off and back on only at its end, so a draw cut short would
    // otherwise leave a reopened shop without a way out.
    SetInteractable(btnClose, true);
    ShowHome(false);
    gameObject().SetActive(true);
    if (Cinemacine* show = Cinemacine::Instance())
        if (const DataManager* data = DataManager::Instance())
            show->SetSkin(static_cast<int>(data->playerData.skinUsed), false);
    RefreshShop();
}

void PanelShop::RefreshShop() {
    for (const engine::Ref<ItemShop>& item : listItem)
        if (ItemShop* i = item.get()) i->Refresh();
    const DataManager* data = DataManager::Instance();
    // Both buttons start enabled and are then switched off one by one for each reason found.
    SetUnlockButtons(true);
    if (!data || data->playerData.CheckCollectAllSkin()) {
        SetUnlockButtons(false);
        return;
    }
    // A balance equal to the price is enough.
    if (data->playerData.coinCollected < tunables.price) SetInteractable(btnUnlockCoin, false);
    if (!RewardReady()) SetInteractable(btnUnlockAds, false);
}

void PanelShop::BtnUnlockAds() {
    if (!RewardReady()) return;
    engine::Ref<PanelShop> self(this);
    AdsManager::Instance->ShowReward([self](bool b) {
        if (PanelShop* shop = self.get()) shop->AdsDone(b);
    });
}

void PanelShop::StartRoulette() {
    SetUnlockButtons(false);
    for (const engine::Ref<ItemShop>& item : listItem)
        if (ItemShop* i = item.get()) i->UnSelect();
    StartCoroutine(ie_UnlockRandom());
}

void PanelShop::AdsDone(bool b) {
    // Without a reward nothing changes. A draw started here has no gold purchase open, yet its end
    // calls EndGoldPurchase all the same.
    if (b) StartRoulette();
}

void PanelShop::UnlockRandom(bool /*b*/) {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    SetUnlockButtons(false);
    data->BeginGoldPurchase(tunables.price);
    // The label is a copy of the balance, so it has to be written again once the purchase has
    // begun.
    ShowGold();
    StartRoulette();
}

void PanelShop::OnClose() {
    if (Cinemacine* show = Cinemacine::Instance()) show->OnHide();
    ShowHome(true);
    gameObject().SetActive(false);
}

engine::Sequence PanelShop::ie_UnlockRandom() {
    SetInteractable(btnClose, false);
    PlayerSkin drawn = PlayerSkin::Skin_0;
    // Each pass picks afresh and may repeat a skin; only the last pick counts. With three draws
    // the third is granted, after it too has been shown for drawGap.
    for (int draw = 0; draw < tunables.draws; ++draw) {
        const DataManager* data = DataManager::Instance();
        const std::vector<PlayerSkin> notOwned =
            data ? data->playerData.GetListSkinNotCollected() : std::vector<PlayerSkin>{};
        // Everything owned meanwhile: nothing left to land on.
        if (notOwned.empty()) break;
        // The size is passed as an exclusive upper bound: three missing skins give Range(0, 3) and
        // indices 0 to 2.
        drawn =
            notOwned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(notOwned.size())))];
        for (std::size_t i = 0; i < listItem.size(); ++i) {
            ItemShop* item = listItem[i].get();
            // Owned slots are passed over and keep the ordinary frame from StartRoulette, so the
            // highlight moves only among skins that can be won.
            if (item && !data->playerData.CheckSkinCollected(static_cast<PlayerSkin>(i)))
                item->OnSelect(drawn);
        }
        co_await engine::Wait(tunables.drawGap);
    }
    SetInteractable(btnClose, true);
    const auto landing = static_cast<std::size_t>(drawn);
    if (landing < listItem.size())
        if (ItemShop* item = listItem[landing].get()) {
            const DataManager* data = DataManager::Instance();
            // Read before UnClock: once the skin is granted it counts as owned, and the cheer
            // would not play.
            const bool isNew = data && !data->playerData.CheckSkinCollected(drawn);
            item->UnClock();
            if (LandingFx* fx = item->GetComponent<LandingFx>(); fx && isNew) fx->Play();
        }
    // Granted (or nothing was left to grant) in the same frame, so one save holds both.
    if (DataManager* data = DataManager::Instance()) data->EndGoldPurchase();
}

}  // namespace snowbridge
