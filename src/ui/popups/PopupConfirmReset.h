#pragma once
// PopupConfirmReset: "reset all progress?" from the settings panel. Confirming forgets the saved level
// and the player record (gold, skins) and reloads the game scene behind the scene switcher's fade.
#include "ui/popups/BasePopup.h"

namespace snowbridge::PopupSystem {

class PopupConfirmReset : public BasePopup {
  public:
    static void Open();
    void OnConfirm();
    void OnCancel() { OnCloseClick(); }

    // What confirming clears, also without a popup on screen.
    static void ResetProgress();
};

}  // namespace snowbridge::PopupSystem
