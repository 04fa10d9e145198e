#include "ui/PanelEndGame.h"

#include "engine/prefs/PrefsStore.h"
#include "game/GameHelper.h"
#include "game/GameManager.h"
#include "services/FirebaseManager.h"

namespace snowbridge {

void PanelEndGame::Setup(int idWin, CharacterBase* /*character*/) {
    GameManager* gm = GameManager::ins.get();
    if (!gm) return;
    if (idWin != 0) {
        // The player lost: the level stays as it is.
        gm->isGamePlaying = false;
        return;
    }
    if (FirebaseManager* fb = FirebaseManager::Instance.get())
        fb->LogEvent("win_level_" + GameHelper::ConvetIndex(gm->level + 1), "", 0);
    gm->level += 1;
    engine::PlayerPrefs::SetInt("Level", gm->level);
}

}  // namespace snowbridge
