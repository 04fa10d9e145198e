#pragma once
// AutoChangeText: keeps a user-interface text in the current language: its words from the table
// under `id_text`, its font the language's.
#include <string>

#include "i18n/LanguageFollower.h"

namespace snowbridge {

class AutoChangeText : public LanguageFollower {
  public:
    // The text's key in the language table; set in the scene.
    std::string id_text;

  protected:
    bool ChecksText() const override { return true; }
    void ChangeFont() override;
    void AfterFirstChange() override;
    void TakeWordsEarly() override;
};

}  // namespace snowbridge
