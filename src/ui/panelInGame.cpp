#include "ui/panelInGame.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace snowbridge {

void panelInGame::Open() {
    if (engine::Text* t = txtLevel.get(); t && GameManager::ins)
        t->text = "关卡 " + std::to_string(GameManager::ins->level + 1);
    gameObject().SetActive(true);
}

}  // namespace snowbridge
