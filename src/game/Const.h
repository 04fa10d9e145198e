#pragma once
// Preference keys and names collected in one place. Code that reads a key uses the literal text; these
// tables are where the keys are written down.
#include <string>

namespace snowbridge {

struct Const {
    // Values set once, when the class is first used.
    static inline const std::string SHOW_AD = "show_ads";
    static inline const int START_GOLD = 0;
    static inline const std::string SETTING_SOUND = "setting_sound";
    static inline const std::string SETTING_MUSIC = "setting_music";
    static inline const std::string SETTING_VIBRATE = "setting_vibrate";
    static inline const std::string TIMES_PLAY = "times_play";
    static inline const std::string MAP_PATH = "Map/Map_";
    static inline const std::string SCENE_LOADING = "加载中";
    static inline const std::string SCENE_GAME = "Game";
    // Compile-time constants.
    static constexpr const char* GOLD = "gold";
    static constexpr const char* LEVEL = "level";
};

struct Data {
    static constexpr int TOTAL_LEVEL = 300;
    static constexpr const char* CURRENT_LEVEL = "current_level";
    static constexpr const char* PASS_LEVEL = "pass_level";
    static constexpr const char* IS_FIRST_TIME_OPEN = "fist_time";
    static constexpr const char* GAME_COIN = "game_coin";
    static constexpr const char* GAME_SKIN = "game_skin";
    static constexpr const char* IS_SOUND_ON = "sound_on";
    static constexpr const char* IS_MUSIC_ON = "music_on";
    static constexpr const char* IS_VIBRATE_ON = "vibrate_on";
    static constexpr const char* SHOW_RATE = "app_show_rate";
    static constexpr const char* FIREBASE_LEVEL_SHOW_RATE_CONFIG = "rate_config";
    static constexpr const char* TIME_CONFIG_ADS = "TIME_CONFIG_ADS";
    static constexpr const char* IS_SPAM = "IS_SPAM";
    static constexpr const char* SPAM_ADS_ABTEST_CASE = "SPAM_ADS_ABTEST_CASE";
    static constexpr const char* TIME_OVERLOAD_CASE_1 = "TIME_OVERLOAD_CASE_1";
    static constexpr const char* LEVEL_KEY = "level_";
    static constexpr const char* FIREBASE_REMOTE_CONFIG_TIME = "inter_time";
    static constexpr const char* FIREBASE_REMOTE_CONFIG_RESUME = "inter_resume";
};

struct Tags {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* ANOTHER_PLAYER = "other-player";
};

struct PlayerPrefKeys {
    static constexpr const char* IS_FIST_TIME = "fist_time";
    static constexpr const char* PLAYER_NAME = "player_name";
    // Set once the player has steered with the stick, and once they went back for snow from a bridge.
    static constexpr const char* HINT_STICK_LEARNED = "hint_stick_learned";
    static constexpr const char* HINT_SNOW_LEARNED = "hint_snow_learned";
};

}  // namespace snowbridge
