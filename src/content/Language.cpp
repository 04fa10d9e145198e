/*
 * Gets the game's localisation data ready and hooks it up to the scene. The language table is read
 * whole from disk and parsed, while the list of languages and fonts is built in code. Both must
 * already sit in the game content when the manager is built, because that step only hands them
 * over.
 */
#include "content/Language.h"

#include <fstream>
#include <iterator>
#include <string>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "i18n/GameLanguage.h"

namespace snowbridge::content {

std::shared_ptr<const LanguageTable> LoadLanguageTable(const std::filesystem::path& assetsDir) {
    const std::filesystem::path path = assetsDir / "i18n" / "languages.txt";
    const std::string name = path.string();
    // Binary mode passes the bytes on unchanged, so the parser sees the file's own line endings on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::data::DataError(name, 0, "", "cannot open the file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw engine::data::DataError(name, 0, "", "cannot read the file");
    return std::make_shared<const LanguageTable>(ParseLanguageTable(text, name));
}

std::vector<LanguageAsset> MakeLanguageAssets() {
    // Each font is made once here, and the languages that use it share the pointer.
    const engine::FontPtr latin = engine::Font::Make("DejaVu Sans");
    const engine::FontPtr cjk = engine::Font::Make("WenQuanYi Micro Hei");
    struct Entry {
        const char* name;
        const char* code;
        bool cjk;
    };
    static constexpr Entry kLanguages[] = {
        {"English", "EN", false}, {"中文", "ZH", true},        {"Français", "FR", false},
        {"Deutsch", "DE", false}, {"Italiano", "IT", false},   {"日本語", "JP", true},
        {"한국어", "KR", true},   {"Português", "PT", false},  {"Русский", "RU", false},
        {"Español", "ES", false}, {"Tiếng Việt", "VI", false},
    };
    std::vector<LanguageAsset> langs;
    // The flag picks one font for both font slots: 日本語 gets the CJK font twice, Русский the Latin
    // one twice.
    for (const Entry& e : kLanguages)
        langs.push_back({e.name, e.code, e.cjk ? cjk : latin, e.cjk ? cjk : latin});
    return langs;
}

GameLanguage& BuildLanguageManager(engine::Scene& scene, const GameContent& content) {
    auto& manager = scene.CreateGameObject("GameLanguage").AddComponent<GameLanguage>();
    manager.asset = content.languages;
    manager.langs = content.langs;
    return manager;
}

}  // namespace snowbridge::content
