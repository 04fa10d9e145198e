#include "ui/Panel_Home.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "ui/CanvasManager.h"
#include "ui/panelInGame.h"

namespace snowbridge {

void Panel_Home::OnEnable() {
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (panelInGame* header = cm->panelIngame.get()) header->gameObject().SetActive(false);
    if (engine::Text* t = txtLevel.get()) t->text = "关卡 " + std::to_string(engine::PlayerPrefs::GetInt("Level", 0) + 1);
    if (engine::Text* t = txtPlayerName.get()) t->text = engine::PlayerPrefs::GetString("player_name", "Player");
}

}  // namespace snowbridge
