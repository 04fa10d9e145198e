#pragma once
// LanguageAsset: one language the game offers, with the fonts its texts are drawn in: `font` for the
// canvas texts, `tm_font` for the texts that stand in the world (the racers' names). Either may be
// empty (the text keeps its own).
#include <string>

#include "engine/ui/Font.h"

namespace snowbridge {

struct LanguageAsset {
    std::string name;  // The language's own name for itself ("Français").
    std::string lang_code;
    engine::FontPtr font;
    engine::FontPtr tm_font;
};

}  // namespace snowbridge
