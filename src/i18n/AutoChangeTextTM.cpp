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

}  // namespace snowbridge
