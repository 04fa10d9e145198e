#pragma once

namespace snowbridge {

// Where the touch recogniser stands with the primary pointer.
enum class INPUT_STATE { FREE = 0, TOUCHING = 1, DRAG = 2 };

}  // namespace snowbridge
