#pragma once
// One-shot timers that belong to a component.
#include <functional>

#include "engine/sequence/Sequence.h"

namespace engine {

class Component;

namespace Timer {
// Runs `task` after `delay` seconds of game time, as a timed sequence of `owner`. The task is lost if
// the owner's timed sequences are stopped, or its object is deactivated or destroyed, before then.
SequenceRef Schedule(Component& owner, float delay, std::function<void()> task);
}  // namespace Timer

}  // namespace engine
