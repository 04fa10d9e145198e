/*
 * Hands the pressed language code to the language manager, then tints the options by the code the
 * manager holds afterwards, so the highlight follows the manager rather than the press.
 */
#include "ui/LanguageChoice.h"

#include "i18n/GameLanguage.h"

namespace snowbridge {

void LanguageChoice::OnEnable() {
    Mark();
}

void LanguageChoice::OnClickLanguage(const std::string& lang_code) {
    if (GameLanguage* manager = GameLanguage::Instance()) manager->SetLanguage(lang_code);
    Mark();
}

void LanguageChoice::Mark() {
    const GameLanguage* manager = GameLanguage::Instance();
    const std::string current = manager ? manager->crr_lang_code : std::string();
    for (const Option& option : options)
        if (engine::Image* image = option.image.get())
            image->tint = option.lang_code == current ? c_Chosen : c_Other;
}

}  // namespace snowbridge
