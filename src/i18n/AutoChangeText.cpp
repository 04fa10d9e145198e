/*
 * Refreshes a canvas text's words and font together on a language change, looking the words up by
 * key in the shared table.
 */
#include "i18n/AutoChangeText.h"

#include "i18n/GameLanguage.h"

namespace snowbridge {

void AutoChangeText::ChangeFont() {
    if (engine::Text* t = text.get()) t->text = GameLanguage::Get(id_text);
    ApplyFont(GameLanguage::Font());
}

void AutoChangeText::AfterFirstChange() {
    if (engine::Text* t = text.get()) t->text = GameLanguage::Get(id_text);
}

void AutoChangeText::TakeWordsEarly() {
    // `text` is filled only in Start, which has not run yet.
    engine::Text* t = GetComponent<engine::Text>();
    if (const std::string* words = GameLanguage::Find(id_text); t && words) t->text = *words;
}

}  // namespace snowbridge
