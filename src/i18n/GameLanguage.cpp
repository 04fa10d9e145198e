/*
 * Holds the current language as shared state and switches it. Awake fills `dictionary` and calls
 * SetLanguage, which points `dict` and `lang` at one language; the static lookups read only those
 * two. Followers are told of a switch through evtChangeFont and then fetch words and fonts
 * themselves.
 */
#include "i18n/GameLanguage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "i18n/SystemLanguageCode.h"

namespace snowbridge {

std::string GameLanguage::Get(const std::string& key) {
    if (const std::string* text = Find(key)) return *text;
    engine::Debug::Log("[GameLanguage]: key(" + key + ") is empty value");
    return kMissing;
}

// The pointer leads into the shared table and is good only while that table lives, so callers copy
// the text at once.
const std::string* GameLanguage::Find(const std::string& key) {
    if (!dict) return nullptr;
    const auto it = dict->find(key);
    return it == dict->end() ? nullptr : &it->second;
}

engine::FontPtr GameLanguage::Font() {
    return lang ? lang->font : nullptr;
}

engine::FontPtr GameLanguage::TMFont() {
    return lang ? lang->tm_font : nullptr;
}

void GameLanguage::SetLanguage(const std::string& lang_code) {
    crr_lang_code = lang_code;
    DefaultLanguage = lang_code == default_code;
    const auto table = dictionary.find(lang_code);
    if (table == dictionary.end()) return;
    dict = table->second;
    for (const LanguageAsset& record : langs) {
        if (record.lang_code != lang_code) continue;
        lang = record;
        engine::PlayerPrefs::SetString(PlayerPrefKeys::SETTING_LANG, lang_code);
        // Raised last, because the handlers read `dict`, `lang` and DefaultLanguage straight away.
        // A follower that starts later misses this call and runs its own ChangeFont in Start.
        evtChangeFont.Invoke();
        return;
    }
}

void GameLanguage::Awake() {
    if (GameLanguage* first = Instance(); first && first != this) {
        engine::Debug::Log("[GameLanguage]: a language manager is already running; the copy on " + name() +
                           " removes itself");
        engine::Destroy(*this);
        return;
    }
    _instance = engine::Ref<GameLanguage>(this);
    // Must come before the tables are filled, or it would empty them again.
    ClearShared();
    if (asset) dictionary = asset->texts;
    crr_lang_code = engine::PlayerPrefs::GetString(PlayerPrefKeys::SETTING_LANG, "");
    if (crr_lang_code.empty()) {
        const std::string system = engine::Engine::Current().device().systemLanguage();
        engine::Debug::Log("System Language: " + system);
        crr_lang_code = SystemLanguageCode(system, default_code);
        // The next start takes the same language from the system, so it needs no write of its own.
        const engine::PrefsStore::Defaults defaults(engine::Engine::Current().prefs());
        SetLanguage(crr_lang_code);
    } else {
        SetLanguage(crr_lang_code);
    }
    engine::DontDestroyOnLoad(gameObject());
}

void GameLanguage::OnDestroy() {
    // A surplus copy is not the instance, so its end must not empty the tables the first manager
    // still uses.
    if (_instance.get() != this) return;
    ClearShared();
    _instance = nullptr;
}

void GameLanguage::ClearShared() {
    dictionary.clear();
    dict.reset();
    lang.reset();
    DefaultLanguage = false;
}

}  // namespace snowbridge
