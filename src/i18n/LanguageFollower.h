#pragma once
// LanguageFollower: what the four localising components share. On its first frame one finds the text
// on its object (the canvas kinds log "Object: <name> not include text" and stop when there is
// none), keeps the text's own font in `df_font`, subscribes its font-change step to the language
// manager's evtChangeFont, runs that step once and, for the kinds that set the text, sets it from
// its key. When destroyed it unsubscribes.
//
// A text shown for the first time would show its old words on the frame it appears, since its first
// frame is the next one; so the kinds that set the text already take their words (not yet the font)
// when they are enabled before that first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "i18n/SimpleEvent.h"

namespace snowbridge {

class GameLanguage;

class LanguageFollower : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    engine::FontPtr df_font;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Whether a missing text is an error (the canvas kinds) or is looked for again later.
    virtual bool ChecksText() const = 0;
    // Runs on every evtChangeFont.
    virtual void ChangeFont() = 0;
    // The last step of the first frame.
    virtual void AfterFirstChange() {}
    // The words of the current language, without the log line of a missing key (for OnEnable).
    virtual void TakeWordsEarly() {}

    // The default font in the default language, else `languageFont` when there is one.
    void ApplyFont(const engine::FontPtr& languageFont);

  private:
    engine::Ref<GameLanguage> manager_;
    SimpleEvent::Handle subscription_ = 0;
    bool started_ = false;
};

}  // namespace snowbridge
