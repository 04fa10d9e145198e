#pragma once
// AutoChangeFontTM: keeps a world text (a racer's name sign) in the current language's world font;
// its words stay as they are. Unlike the others it takes the world font in the default language
// too, when that language's record has one, and finds its text late if the text came after it.
#include "i18n/LanguageFollower.h"

namespace snowbridge {

class AutoChangeFontTM : public LanguageFollower {
  protected:
    bool ChecksText() const override { return false; }
    void ChangeFont() override;
};

}  // namespace snowbridge
