#pragma once
// PopupNotice: a short message over everything that goes away by itself after a moment (or at a tap).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace snowbridge::PopupSystem {

class PopupNotice : public BasePopup {
  public:
    static constexpr float kShowSeconds = 1.6f;

    engine::Ref<engine::Text> txtMessage;

    // Shows the text of `key` in the player's language above the popups already open.
    static PopupNotice* Open(const std::string& key);
};

}  // namespace snowbridge::PopupSystem
