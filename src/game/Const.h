#pragma once
// Every preference key and remote configuration key of the game, and the racers' object tag: the one
// place their texts are written. Saved games hold these exact texts, so a value never changes.
namespace snowbridge {

struct Const {
    static constexpr const char* SHOW_AD = "show_ads";  // int, 1 shows ads
};

struct Data {
    // Preference keys (int) that the remote configuration keeps up to date.
    static constexpr const char* FIREBASE_REMOTE_CONFIG_TIME = "inter_time";      // seconds between ads
    static constexpr const char* FIREBASE_REMOTE_CONFIG_RESUME = "inter_resume";  // 1: an ad on return
    static constexpr const char* FIREBASE_LEVEL_SHOW_RATE_CONFIG = "rate_config";
    // Remote configuration keys only.
    static constexpr const char* TIME_CONFIG_ADS = "TIME_CONFIG_ADS";
    static constexpr const char* IS_SPAM = "IS_SPAM";
    static constexpr const char* SPAM_ADS_ABTEST_CASE = "SPAM_ADS_ABTEST_CASE";
    static constexpr const char* TIME_OVERLOAD_CASE_1 = "TIME_OVERLOAD_CASE_1";
};

struct Tags {
    static constexpr const char* PLAYER = "Player";
};

struct PlayerPrefKeys {
    static constexpr const char* PLAYER_NAME = "player_name";     // string
    static constexpr const char* LEVEL = "Level";                 // int, the saved level counted from 0
    static constexpr const char* PLAYER_DATA = "PlayerData";      // string, the player record as JSON
    static constexpr const char* FIRST_LOADING = "FirstLoading";  // int, 1 once the first loading is done
    static constexpr const char* SETTING_LANG = "SETTING_LANG";   // string, the chosen language code
    static constexpr const char* SOUND = "SOUND";                 // int, 1 on
    static constexpr const char* MUSIC = "MUSIC";                 // int, 1 on
    static constexpr const char* VIBRATION = "VIBRATION";         // int, 1 on
    static constexpr const char* SHOP_PURCHASE_PENDING = "ShopPurchasePending";  // int, the price being paid
    static constexpr const char* DEV_MODE = "DEV_MODE";                      // int, 1 keeps developer mode on
    static constexpr const char* HINT_STICK_LEARNED = "hint_stick_learned";  // int, 1 once the player steered
    static constexpr const char* HINT_SNOW_LEARNED = "hint_snow_learned";    // int, 1 once back for snow
};

}  // namespace snowbridge
