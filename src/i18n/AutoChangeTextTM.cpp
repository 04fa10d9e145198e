/*
 * Refreshes a world text's words and font together on a language change, taking the font from
 * TMFont rather than Font.
 */
#include "i18n/AutoChangeTextTM.h"

#include "i18n/GameLanguage.h"

namespace snowbridge {

void AutoChangeTextTM::ChangeFont() {
    if (engine::Text* t = text.get()) t->text = GameLanguage::Get(id_text);
    ApplyFont(GameLanguage::TMFont());
}

void AutoChangeTextTM::AfterFirstChange() {
    if (engine::Text* t = text.get()) t->text = GameLanguage::Get(id_text);
}

void AutoChangeTextTM::TakeWordsEarly() {
    // Looks the component up itself because Start has not filled `text` yet.
    engine::Text* t = GetComponent<engine::Text>();
    if (const std::string* words = GameLanguage::Find(id_text); t && words) t->text = *words;
}

}  // namespace snowbridge
