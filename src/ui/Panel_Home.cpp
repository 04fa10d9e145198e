/*
 * Fills the home screen from stored values and sends its buttons on to the race, the settings, the
 * shop or another level. The bigger-snowball offer goes through a rewarded ad and comes back in
 * ShowADS, which then starts the race as the start button does. The level buttons store a number
 * and load the scene again.
 */
#include "ui/Panel_Home.h"

#include "audio/VibrationsManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "game/GameHelper.h"
#include "game/GameManager.h"
#include "progress/DataManager.h"
#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelShop.h"
#include "ui/panelInGame.h"

namespace snowbridge {
namespace {

void LightImpact() {
    if (VibrationsManager* v = VibrationsManager::instance.get()) v->TriggerLightImpact();
}

bool RewardReady() {
    AdsManager* ads = AdsManager::Instance.get();
    return engine::Engine::Current().device().isOnline() && ads && ads->IsRewardReady();
}

int CurrentLevel() {
    // The running game's level comes first; the stored one serves when there is no game manager,
    // with 0 if nothing was ever stored.
    return GameManager::ins ? GameManager::ins->level : engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0);
}

void ReloadAtLevel(int level) {
    // Stored before the load, so the scene that comes up can already read the new level.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::LEVEL, level);
    engine::Engine::Current().scenes().LoadScene(1);
}

}  // namespace

void Panel_Home::OnEnable() {
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (panelInGame* header = cm->panelIngame.get()) header->gameObject().SetActive(false);
    // Levels are stored from 0 and shown from 1: a stored 0 reads as level 1.
    if (engine::Text* t = txtLevel.get())
        t->text = "关卡 " + std::to_string(engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0) + 1);
    if (engine::Text* t = txtGold.get())
        if (DataManager* data = DataManager::Instance())
            t->text = std::to_string(data->playerData.coinCollected);
    // Filling the field must not count as typing, or the fallback name could be saved as if the
    // player had chosen it.
    if (engine::InputField* f = txtPlayerName.get())
        f->SetTextWithoutNotify(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_NAME, "Player"));
    if (engine::GameObject* b = btnAddSize.get()) b->SetActive(RewardReady());
}

void Panel_Home::Update() {
    engine::GameObject* b = btnAddSize.get();
    const bool ready = RewardReady();
    // Compared first, so the button is switched only when readiness changes and not on every
    // frame.
    if (b && b->activeSelf() != ready) b->SetActive(ready);
}

void Panel_Home::OnChangeText() {
    engine::InputField* f = txtPlayerName.get();
    if (!f) return;
    // The text is saved as typed; only the label over the player gets the converted form.
    engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_NAME, f->text());
    if (GameManager* gm = GameManager::ins.get())
        if (PlayerController* p = gm->player.get())
            if (engine::Text* label = p->txtName.get()) label->text = GameHelper::UTF8TOUnicode(f->text());
}

void Panel_Home::BtnStart() {
    LightImpact();
    if (GameManager* gm = GameManager::ins.get()) gm->StartGame();
}

void Panel_Home::BtnSetting() {
    LightImpact();
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (engine::GameObject* s = cm->panelSetting.get()) s->SetActive(true);
}

void Panel_Home::BtnShop() {
    LightImpact();
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (PanelShop* shop = cm->panelShop.get()) shop->OnShow();
}

void Panel_Home::BtnAddSize() {
    // Asked again at the press, since readiness may have changed after the last Update.
    if (!RewardReady()) return;
    engine::Ref<Panel_Home> self(this);
    AdsManager::Instance->ShowReward([self](bool b) {
        if (Panel_Home* p = self.get()) p->ShowADS(b);
    });
}

void Panel_Home::ShowADS(bool b) {
    // Without the reward the player stays on the home screen and no race starts.
    if (!b) return;
    if (GameManager* gm = GameManager::ins.get())
        if (PlayerController* p = gm->player.get()) p->SetDefaultSnowSize(10);
    // The size is set before this, so the race begins with it. The light vibration also comes from
    // here, as BtnAddSize gives none.
    BtnStart();
}

void Panel_Home::NextLv() {
    ReloadAtLevel(CurrentLevel() + 1);
}

void Panel_Home::PreLv() {
    const int level = CurrentLevel();
    // At level 0 nothing happens, not even a reload.
    if (level != 0) ReloadAtLevel(level - 1);
}

void Panel_Home::ResetLv() {
    ReloadAtLevel(0);
}

}  // namespace snowbridge
