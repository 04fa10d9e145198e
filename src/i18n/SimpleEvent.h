#pragma once
// SimpleEvent: a multicast callback without arguments (the engine's Event with none).
#include "engine/util/Event.h"

namespace snowbridge {

using SimpleEvent = engine::Event<>;

}  // namespace snowbridge
