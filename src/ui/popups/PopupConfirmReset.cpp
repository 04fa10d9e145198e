/*
 * Asks before wiping progress: confirming clears the saved data, hides the popup and reloads the
 * scene, through the fade if there is one.
 */
#include "ui/popups/PopupConfirmReset.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/DataManager.h"
#include "ui/SwitchScene.h"
#include "ui/popups/PopupManager.h"

namespace snowbridge::PopupSystem {

void PopupConfirmReset::Open() {
    if (auto* popup = PopupManager::CreateNewInstance<PopupConfirmReset>()) popup->Show({}, true, {});
}

void PopupConfirmReset::ResetProgress() {
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::LEVEL, 0);
    engine::PlayerPrefs::DeleteKey(PlayerPrefKeys::PLAYER_DATA);
    if (DataManager* data = DataManager::Instance()) {
        data->playerData = PlayerData{};
        data->LoadData();
        data->SaveData();
    }
}

void PopupConfirmReset::OnConfirm() {
    // Hide clears this flag, so a second press during the hide clip does not reset and reload
    // again.
    if (!IsShowed()) return;
    ResetProgress();
    Hide();
    // Captures nothing, because Hide may already have destroyed the popup when this runs.
    auto reload = [] { engine::Engine::Current().scenes().LoadScene("Main"); };
    if (SwitchScene* fade = SwitchScene::Instance())
        fade->LoadScene(reload);
    else
        reload();
}

}  // namespace snowbridge::PopupSystem
