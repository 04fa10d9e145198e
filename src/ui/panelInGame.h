#pragma once
// The in-race header.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class panelInGame : public engine::Component {
  public:
    engine::Ref<engine::Text> txtLevel;

    // Shows the header with the level number.
    void Open();
    // The home button during a race: back to the home screen through the fade and a reload.
    void OnBtnHome();
};

}  // namespace snowbridge
