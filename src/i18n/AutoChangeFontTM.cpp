/*
 * Chooses a world text's font in two steps, own font first and language font second, so the later
 * one wins.
 */
#include "i18n/AutoChangeFontTM.h"

#include "engine/core/GameObject.h"
#include "i18n/GameLanguage.h"

namespace snowbridge {

void AutoChangeFontTM::ChangeFont() {
    if (GameLanguage::DefaultLanguage)
        if (engine::Text* t = text.get()) t->font = df_font;
    const engine::FontPtr font = GameLanguage::TMFont();
    if (!font) return;
    // Start may have found no text.
    if (!text) text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::Text* t = text.get()) t->font = font;
}

}  // namespace snowbridge
