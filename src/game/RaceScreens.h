#pragma once
// RaceScreens: what the game controller asks of the game scene's screens when a race starts and ends.
// The canvas manager answers it and says so when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class CharacterBase;

class RaceScreens {
  public:
    static inline engine::Ref<engine::Component> current;
    static RaceScreens* Get() { return dynamic_cast<RaceScreens*>(current.get()); }

    virtual ~RaceScreens() = default;
    // The in-race header opens and the home screen goes.
    virtual void ShowRaceStarted() = 0;
    // The header goes and the end screen shows the winner.
    virtual void ShowRaceEnded(int winnerId, CharacterBase* winner) = 0;
};

}  // namespace snowbridge
