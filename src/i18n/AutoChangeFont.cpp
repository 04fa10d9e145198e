/*
 * Puts the current language's canvas font on a text through the shared ApplyFont.
 */
#include "i18n/AutoChangeFont.h"

#include "i18n/GameLanguage.h"

namespace snowbridge {

void AutoChangeFont::ChangeFont() {
    ApplyFont(GameLanguage::Font());
}

}  // namespace snowbridge
