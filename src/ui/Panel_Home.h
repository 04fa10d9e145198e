#pragma once
// The home screen shown before a race.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class Panel_Home : public engine::Component {
public:
    engine::Ref<engine::Text> txtPlayerName;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtGold;

protected:
    void OnEnable() override;
};

}  // namespace snowbridge
