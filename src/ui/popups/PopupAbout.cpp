/*
 * Makes a fresh popup from its template, writes the version into it before showing it, and counts
 * taps on that line.
 */
#include "ui/popups/PopupAbout.h"

#include "devtools/DeveloperMode.h"
#include "game/Version.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupNotice.h"

namespace snowbridge::PopupSystem {

PopupAbout* PopupAbout::Open() {
    auto* popup = PopupManager::CreateNewInstance<PopupAbout>();
    if (!popup) return nullptr;
    if (engine::Text* version = popup->txtVersion.get()) version->text = kGameVersion;
    popup->Show({}, true, {});
    return popup;
}

void PopupAbout::OnClickVersion() {
    // Six taps stop here; the seventh clears the count, so switching back takes seven more.
    if (++versionTaps < kTapsForDeveloperMode) return;
    versionTaps = 0;
    PopupNotice::Open(DeveloperMode::ToggleStored() ? "dev_mode_on" : "dev_mode_off");
}

}  // namespace snowbridge::PopupSystem
