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
};

}  // namespace snowbridge
