#pragma once
// PopupAbout: the game's version and the licences of the fonts and libraries it ships with or links.
// Seven taps on the version line switch the stored developer mode on or off, with a notice each time.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace snowbridge::PopupSystem {

class PopupAbout : public BasePopup {
  public:
    static constexpr int kTapsForDeveloperMode = 7;

    engine::Ref<engine::Text> txtVersion;
    int versionTaps = 0;

    static PopupAbout* Open();
    void OnClickVersion();
};

}  // namespace snowbridge::PopupSystem
