#pragma once
// GameLanguage: the language manager, one for the whole run, kept across scene loads.
//
// When it wakes it stores itself as the instance, takes every language's texts from `asset`, picks
// the language saved under "SETTING_LANG" (else the device's system language, logged as "System
// Language: <name>", else `default_code`) and chooses it. Choosing a language that has a table and a
// record in `langs` saves its code and raises `evtChangeFont`, on which every localising component
// (AutoChangeFont, AutoChangeFontTM, AutoChangeText, AutoChangeTextTM) takes the language's font and
// text at once.
//
// The tables and the current choice are shared by the whole program. The first manager wins: a later
// one, while the first is alive, removes itself and leaves them alone. When the instance goes (its
// engine is torn down) they are emptied, so the next engine's manager starts from nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "i18n/LanguageAsset.h"
#include "i18n/LanguageTable.h"
#include "i18n/SimpleEvent.h"

namespace snowbridge {

class GameLanguage : public engine::Component {
  public:
    static inline const std::string kMissing = "empty!!";

    // Set in the scene.
    std::shared_ptr<const LanguageTable> asset;
    std::vector<LanguageAsset> langs;
    std::string default_code = "EN";

    std::string crr_lang_code;
    SimpleEvent evtChangeFont;

    // Shared by the whole program.
    static inline std::map<std::string, std::shared_ptr<const LanguageTexts>> dictionary;
    static inline std::shared_ptr<const LanguageTexts> dict;
    static inline std::optional<LanguageAsset> lang;
    static inline bool DefaultLanguage = false;

    static GameLanguage* Instance() { return _instance.get(); }

    // The text of `key` in the current language; "empty!!" and a log line when there is no current
    // table or it lacks the key.
    static std::string Get(const std::string& key);
    // The same without the log line: nullptr when there is no such text.
    static const std::string* Find(const std::string& key);
    // The current language's fonts; nothing without a current record.
    static engine::FontPtr Font();
    static engine::FontPtr TMFont();

    void SetLanguage(const std::string& lang_code);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static void ClearShared();

    static inline engine::Ref<GameLanguage> _instance;
};

}  // namespace snowbridge
