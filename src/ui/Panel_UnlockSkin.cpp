/*
 * Offers one skin at a time and reports back through a stored callback. OnShow keeps the skin and
 * callback, puts the skin on show through Cinemacine and starts the wait for the decline button.
 * BtnUnLock asks for an ad, whose result arrives in ClaimSkin. Accepting and declining both hide
 * the Cinemacine view and then meet in Close.
 */
#include "ui/Panel_UnlockSkin.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/util/Timer.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "view/Cinemacine.h"

namespace snowbridge {
namespace {

bool RewardReady() {
    AdsManager* ads = AdsManager::Instance.get();
    return engine::Engine::Current().device().isOnline() && ads && ads->IsRewardReady();
}

}  // namespace

void Panel_UnlockSkin::OnShow(std::function<void()> c, PlayerSkin skin) {
    _action = std::move(c);
    skinId = skin;
    if (Cinemacine* show = Cinemacine::Instance()) show->SetSkin(static_cast<int>(skin), true);
    gameObject().SetActive(true);
    if (engine::GameObject* no = objNoThanks.get()) no->SetActive(false);
    engine::Ref<Panel_UnlockSkin> self(this);
    engine::Timer::Schedule(*this, noThanksDelay, [self] {
        if (Panel_UnlockSkin* p = self.get())
            if (engine::GameObject* no = p->objNoThanks.get()) no->SetActive(true);
    });
    // Sets the button's state at once instead of leaving the last offer's until the next frame.
    Update();
}

void Panel_UnlockSkin::Update() {
    if (engine::Button* b = btnUnLock.get()) b->interactable = RewardReady();
}

void Panel_UnlockSkin::BtnUnLock() {
    // Checked again because the button's state dates from the last Update, and the connection or
    // the ad may have gone since.
    if (!RewardReady()) return;
    engine::Ref<Panel_UnlockSkin> self(this);
    AdsManager::Instance->ShowReward([self](bool b) {
        if (Panel_UnlockSkin* p = self.get()) p->ClaimSkin(b);
    });
}

void Panel_UnlockSkin::ClaimSkin(bool b) {
    // Without the reward the panel stays open and keeps its callback, so the player can try again
    // or decline.
    if (!b) return;
    if (Cinemacine* show = Cinemacine::Instance()) show->OnHide();
    if (GameManager* gm = GameManager::ins.get())
        if (PlayerController* player = gm->player.get()) player->WearSkin(skinId);
    Close();
}

void Panel_UnlockSkin::BtnNoThanks() {
    if (Cinemacine* show = Cinemacine::Instance()) show->OnHide();
    Close();
}

void Panel_UnlockSkin::Close() {
    if (OfferAfterImage* still = afterImage.get()) still->Show(skinId);
    gameObject().SetActive(false);
    // Taken out first, so that the callback runs once even if it opens the panel again.
    std::function<void()> action = std::exchange(_action, nullptr);
    if (action) action();
}

}  // namespace snowbridge
