#pragma once
// The game's languages: the language table from assets/i18n/languages.txt, the eleven languages with
// their fonts, and the language manager that the start-up scene makes before anything else.
#include <filesystem>
#include <memory>
#include <vector>

#include "i18n/LanguageAsset.h"
#include "i18n/LanguageTable.h"

namespace engine {
class Scene;
}

namespace snowbridge {
class GameLanguage;
}

namespace snowbridge::content {

struct GameContent;

// Throws engine::data::DataError when the table cannot be read or breaks its format.
std::shared_ptr<const LanguageTable> LoadLanguageTable(const std::filesystem::path& assetsDir);

// The eleven languages in the order the settings list them, each named in its own words. Latin,
// Cyrillic and Vietnamese texts draw in DejaVu Sans; Chinese, Japanese and Korean in WenQuanYi Micro
// Hei, on the canvas and in the world alike.
std::vector<LanguageAsset> MakeLanguageAssets();

// The language manager on its own object, kept across scene loads.
GameLanguage& BuildLanguageManager(engine::Scene& scene, const GameContent& content);

}  // namespace snowbridge::content
