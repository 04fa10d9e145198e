/*
 * Builds a notice through the popup manager, fills in its text, shows it and books its hiding.
 */
#include "ui/popups/PopupNotice.h"

#include "ui/UiWidgets.h"
#include "ui/popups/PopupManager.h"

namespace snowbridge::PopupSystem {

PopupNotice* PopupNotice::Open(const std::string& key) {
    PopupManager* manager = PopupManager::Instance();
    PopupNotice* notice = manager ? manager->CheckInstancePopupPrebab<PopupNotice>() : nullptr;
    if (!notice) return nullptr;
    if (engine::Text* text = notice->txtMessage.get()) widgets::Localise(*text, key);
    notice->Show({}, true, {});
    // The delayed call checks a Ref, so a notice gone before the 1.6 seconds pass is skipped.
    engine::Ref<PopupNotice> self(*notice);
    manager->AfterRealtime(kShowSeconds, [self] {
        if (PopupNotice* n = self.get()) n->Hide();
    });
    return notice;
}

}  // namespace snowbridge::PopupSystem
