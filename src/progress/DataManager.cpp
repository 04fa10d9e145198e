#include "progress/DataManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/StoredLimits.h"

namespace snowbridge {

void DataManager::LoadData() {
    const std::string text = engine::PlayerPrefs::GetString(kKey, "");
    if (!text.empty()) {
        std::string why;
        std::optional<PlayerData> stored = PlayerData::FromJson(text, &why);
        if (!why.empty()) {
            // The text as read is kept before the first save writes the mended record over it.
            const std::string copy = engine::Engine::Current().prefs().KeepCopy(kKey, text);
            const std::string kept = copy.empty() ? ": " + text : "; the text as read is kept in " + copy;
            if (stored)
                engine::Debug::LogError(std::string("DataManager: the stored \"") + kKey +
                                        "\" has bad fields (" + why + "), the others are kept" + kept);
            else
                engine::Debug::LogError(std::string("DataManager: the stored \"") + kKey +
                                        "\" is not a readable record (" + why +
                                        "), the starting record is used" + kept);
        }
        if (stored) playerData = std::move(*stored);
    }
    if (playerData.skinCollected.empty()) playerData.skinCollected.push_back(PlayerSkin::Skin_0);
    StoredLimits::CheckStored();
}

void DataManager::BeginGoldPurchase(int price) {
    playerData.AddGem(-price);
    engine::PlayerPrefs::SetInt(kPendingPurchase, price);
}

void DataManager::EndGoldPurchase() { engine::PlayerPrefs::DeleteKey(kPendingPurchase); }

int DataManager::SettleInterruptedPurchase() {
    if (!engine::PlayerPrefs::HasKey(kPendingPurchase)) return 0;
    const int price = std::max(0, engine::PlayerPrefs::GetInt(kPendingPurchase, 0));
    engine::PlayerPrefs::DeleteKey(kPendingPurchase);
    if (price > 0) {
        playerData.AddGem(price);
        engine::Debug::Log("DataManager: a purchase the last game left unfinished was refunded, " +
                           std::to_string(price) + " gold");
    }
    return price;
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
