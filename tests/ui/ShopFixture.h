#pragma once
// The game scene at a level, with the shop screens at hand and a pointer to press their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "racers/PlayerController.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Home.h"
#include "view/Cinemacine.h"

namespace snowbridge::testing {

class ShopFixture : public GameTest {
  protected:
    static CanvasManager& Canvas() { return *CanvasManager::ins; }
    static Panel_Home& Home() { return *Canvas().panelHome->GetComponent<Panel_Home>(); }
    static PlayerData& Record() { return DataManager::Instance()->playerData; }

    // Owns exactly `skins` and wears the first of them.
    static void Own(std::vector<PlayerSkin> skins) {
        Record().skinCollected = skins;
        Record().skinUsed = skins.front();
    }
    static std::vector<PlayerSkin> AllSkins() {
        std::vector<PlayerSkin> all;
        for (int i = 0; i < kPlayerSkinCount; ++i) all.push_back(static_cast<PlayerSkin>(i));
        return all;
    }
    // The name of the model a skin puts on.
    static std::string ModelOf(PlayerSkin skin) {
        return DataManager::Instance()->Register().Find(skin)->model->name();
    }
    static std::string ShowcaseModel() { return Cinemacine::Instance()->anim->gameObject().name(); }
    static std::string PlayerModel() { return GameManager::ins->player->anim->gameObject().name(); }

    static engine::Button& ButtonIn(engine::GameObject& root, const std::string& name) {
        for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(true))
            if (b->name() == name) return *b;
        ADD_FAILURE() << "no button " << name << " under " << root.name();
        return *root.GetComponentInChildren<engine::Button>(true);
    }
    using GameTest::Tap;
    // A tap on the button's centre.
    void Tap(const engine::Button& button) {
        Tap(button.GetComponent<engine::RectTransform>()->screenRect().center());
    }
};

}  // namespace snowbridge::testing
