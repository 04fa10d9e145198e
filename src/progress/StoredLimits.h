#pragma once
// StoredLimits: the bounds of the values kept beside the player record ("Level", "player_name"), and
// the check that puts stored values back inside them once, when the record loads.
#include <string>

namespace snowbridge {

struct StoredLimits {
    static constexpr int kMaxLevel = 999999;
    // The name field's limit, in characters.
    static constexpr std::size_t kNameCharacters = 16;

    // `level` inside 0 to kMaxLevel.
    static int ClampLevel(long long level);
    // The first kNameCharacters characters of `name`, without line breaks (as the name field keeps it).
    static std::string CutName(std::string name);
    // A stored level or name outside the bounds is written back inside them, with an error line.
    static void CheckStored();
};

}  // namespace snowbridge
