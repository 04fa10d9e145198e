#pragma once

namespace snowbridge {

// The game's version, shown in the About popup.
inline constexpr const char* kGameVersion = "1.0.0";

}  // namespace snowbridge
