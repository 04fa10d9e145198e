#pragma once
// What sets one kind of snow-fed bridge apart from the others of its family.
#include <optional>

#include "racers/CharacterStage.h"

namespace snowbridge {

struct SnowFedRules {
    // Whether the base enable hook (the lane check) runs.
    bool laneCheck = true;
    // Feeding looks ahead along world forward instead of the way the racer faces.
    bool worldForward = false;
    // How far ahead of the snowball's centre the land is wanted.
    float lookAhead = 0.5f;
    // The racer's state while it is on the bridge; none leaves it as it is.
    std::optional<CharacterStage> enterStage = std::nullopt;
    // On leaving, the racer's state is left alone instead of being sent back to running.
    bool keepsRacerState = false;
};

}  // namespace snowbridge
