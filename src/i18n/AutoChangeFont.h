#pragma once
// AutoChangeFont: keeps a user-interface text in the current language's font; its words stay as
// they are.
#include "i18n/LanguageFollower.h"

namespace snowbridge {

class AutoChangeFont : public LanguageFollower {
  protected:
    bool ChecksText() const override { return true; }
    void ChangeFont() override;
};

}  // namespace snowbridge
