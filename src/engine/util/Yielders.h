#pragma once
// Cached waits: one reusable wait object per distinct number of seconds.
#include "engine/sequence/Sequence.h"

namespace engine::Yielders {

// A wait of `seconds` of game time, shared by everyone who asks for the same value.
const WaitForSeconds& Get(float seconds);
// The shared wait for the next fixed (physics) step.
const WaitForFixedStep& FixedUpdate();

}  // namespace engine::Yielders
