#pragma once
// AutoChangeTextTM: keeps a world text (a racer's name sign) in the current language: its words from
// the table under `id_text`, its font the language's world font.
#include <string>

#include "i18n/LanguageFollower.h"

namespace snowbridge {

class AutoChangeTextTM : public LanguageFollower {
  public:
    // The text's key in the language table; set in the scene.
    std::string id_text;

  protected:
    bool ChecksText() const override { return false; }
    void ChangeFont() override;
    void AfterFirstChange() override;
    void TakeWordsEarly() override;
};

}  // namespace snowbridge
