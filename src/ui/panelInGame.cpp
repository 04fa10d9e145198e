/*
 * Drives the header shown during a race: opening it writes the level number and shows the object,
 * and the home button hands over to PanelEndGame before hiding it.
 */
#include "ui/panelInGame.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "services/AdsManager.h"
#include "ui/PanelEndGame.h"

namespace snowbridge {

void panelInGame::Open() {
    // The stored level counts from zero, so 0 is shown as 1.
    if (engine::Text* t = txtLevel.get(); t && GameManager::ins)
        t->text = "关卡 " + std::to_string(GameManager::ins->level + 1);
    gameObject().SetActive(true);
}

void panelInGame::OnBtnHome() {
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isSpamAds)
        ads->ShowInterstitial(nullptr, false);
    PanelEndGame::SwitchHome();
    gameObject().SetActive(false);
}

}  // namespace snowbridge
