#pragma once
// A data manager with a registry of the eight skins (in a shuffled order, so that registry order
// shows), on a quiet engine.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/DataManager.h"
#include "support/EngineFixture.h"

namespace snowbridge::testing {

inline SkinRegisterPtr EightSkins() {
    auto reg = std::make_shared<SkinRegister>();
    for (int id : {0, 5, 2, 7, 1, 4, 6, 3})
        reg->listSkin.push_back({static_cast<PlayerSkin>(id), "", nullptr});
    return reg;
}

class ProgressTest : public ::testing::Test {
  protected:
    // The manager is made on demand, so a test can fill the store first.
    DataManager& Manager(PlayerData start = {}) {
        auto& g = engine.scenes().activeScene().CreateGameObject("DataManager");
        DataManager& m = g.AddComponent<DataManager>();
        m.playerData = std::move(start);
        m.skinRegister = EightSkins();
        return m;
    }
    std::string Stored() { return engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, "<none>"); }

    engine::Engine engine{engine::testing::QuietConfig()};
};

}  // namespace snowbridge::testing
