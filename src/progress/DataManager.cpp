#include "progress/DataManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace snowbridge {

void DataManager::LoadData() {
    const std::string text = engine::PlayerPrefs::GetString(kKey, "");
    if (!text.empty()) {
        std::string why;
        if (std::optional<PlayerData> stored = PlayerData::FromJson(text, &why))
            playerData = std::move(*stored);
        else
            // The player keeps playing on the starting record rather than on half a record.
            engine::Debug::LogError(std::string("DataManager: the stored \"") + kKey +
                                    "\" is not a readable record (" + why +
                                    "), the starting record is used: " + text);
    }
    if (playerData.skinCollected.empty()) playerData.skinCollected.push_back(PlayerSkin::Skin_0);
}

void DataManager::SaveData() {
    engine::PlayerPrefs::SetString(kKey, playerData.ToJson());
}

const SkinRegister& DataManager::Register() const {
    static const SkinRegister empty;
    return skinRegister ? *skinRegister : empty;
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void DataManager::OnApplicationQuit() {
    SaveData();
}

}  // namespace snowbridge
