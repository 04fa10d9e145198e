/*
 * Carries a text component from its first enabling to its end: early words in OnEnable, then
 * lookup, subscription and first change in Start, and unsubscription in OnDestroy. Disabling does
 * not unsubscribe, so language changes still reach it.
 */
#include "i18n/LanguageFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "i18n/GameLanguage.h"

namespace snowbridge {

void LanguageFollower::OnEnable() {
    if (!started_) TakeWordsEarly();
}

void LanguageFollower::Start() {
    started_ = true;
    text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (!text && ChecksText()) {
        engine::Debug::LogError("Object: " + gameObject().name() + " not include text");
        return;
    }
    // Has to be read before ChangeFont below, which may overwrite the text's font.
    if (engine::Text* t = text.get()) df_font = t->font;
    if (GameLanguage* manager = GameLanguage::Instance()) {
        manager_ = engine::Ref<GameLanguage>(manager);
        // The handler holds a Ref and checks it, so a call after the follower is gone does
        // nothing.
        subscription_ = manager->evtChangeFont.Add([self = engine::Ref<LanguageFollower>(this)] {
            if (LanguageFollower* follower = self.get()) follower->ChangeFont();
        });
    }
    ChangeFont();
    AfterFirstChange();
}

void LanguageFollower::OnDestroy() {
    if (GameLanguage* manager = manager_.get(); manager && subscription_ != 0)
        manager->evtChangeFont.Remove(subscription_);
    subscription_ = 0;
}

void LanguageFollower::ApplyFont(const engine::FontPtr& languageFont) {
    engine::Text* t = text.get();
    if (!t) return;
    // With no language font outside the default language, the text keeps whatever font it has now.
    if (GameLanguage::DefaultLanguage)
        t->font = df_font;
    else if (languageFont)
        t->font = languageFont;
}

}  // namespace snowbridge
