/*
 * Moves the player record between the preference store and the live playerData, and keeps the
 * price of an open gold purchase in the store. LoadData has to run before a pause or quit will
 * save anything. BeginGoldPurchase and EndGoldPurchase form a pair; a price still stored when
 * SettleInterruptedPurchase runs is paid back.
 */
#include "progress/DataManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/StoredLimits.h"

namespace snowbridge {

void DataManager::LoadData() {
    const std::string text = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, "");
    if (!text.empty()) {
        std::string why;
        std::optional<PlayerData> stored = PlayerData::FromJson(text, &why);
        // With a record present, a filled `why` means some fields were mended; without one the
        // text was unusable and playerData keeps what it held.
        if (!why.empty()) {
            // The text as read is kept before the first save writes the mended record over it.
            const std::string copy =
                engine::Engine::Current().prefs().KeepCopy(PlayerPrefKeys::PLAYER_DATA, text);
            const std::string kept = copy.empty() ? ": " + text : "; the text as read is kept in " + copy;
            if (stored)
                engine::Debug::LogError(std::string("DataManager: the stored \"") +
                                        PlayerPrefKeys::PLAYER_DATA + "\" has bad fields (" + why +
                                        "), the others are kept" + kept);
            else
                engine::Debug::LogError(std::string("DataManager: the stored \"") +
                                        PlayerPrefKeys::PLAYER_DATA + "\" is not a readable record (" + why +
                                        "), the starting record is used" + kept);
        }
        if (stored) playerData = std::move(*stored);
    }
    // Reached on a first start with no stored text as well as when a stored list came out empty.
    if (playerData.skinCollected.empty()) playerData.skinCollected.push_back(PlayerSkin::Skin_0);
    loaded_ = true;
    StoredLimits::CheckStored();
}

// AddGem saves the record itself. With 1250 gold and a price of 200, the record is saved at 1050
// and the pending key then holds 200.
void DataManager::BeginGoldPurchase(int price) {
    playerData.AddGem(-price);
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::SHOP_PURCHASE_PENDING, price);
}

void DataManager::EndGoldPurchase() {
    engine::PlayerPrefs::DeleteKey(PlayerPrefKeys::SHOP_PURCHASE_PENDING);
}

int DataManager::SettleInterruptedPurchase() {
    if (!engine::PlayerPrefs::HasKey(PlayerPrefKeys::SHOP_PURCHASE_PENDING)) return 0;
    // A negative stored price counts as 0, so a refund cannot take gold away.
    const int price = std::max(0, engine::PlayerPrefs::GetInt(PlayerPrefKeys::SHOP_PURCHASE_PENDING, 0));
    // The key is removed even for a price of 0, so a second call finds nothing to refund.
    engine::PlayerPrefs::DeleteKey(PlayerPrefKeys::SHOP_PURCHASE_PENDING);
    if (price > 0) {
        playerData.AddGem(price);
        engine::Debug::Log("DataManager: a purchase the last game left unfinished was refunded, " +
                           std::to_string(price) + " gold");
    }
    return price;
}

void DataManager::SaveData() {
    engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_DATA, playerData.ToJson());
}

const SkinRegister& DataManager::Register() const {
    // The shared empty registry lets callers loop over listSkin without a null test.
    static const SkinRegister empty;
    return skinRegister ? *skinRegister : empty;
}

// Before the record is loaded the live one is the template's starting record, and writing it would
// wipe the stored progress of a game closed during its loading screen.
void DataManager::OnApplicationPause(bool paused) {
    if (paused && loaded_) SaveData();
}

void DataManager::OnApplicationQuit() {
    if (loaded_) SaveData();
}

}  // namespace snowbridge
