/*
 * Brings the saved level and player name back within fixed bounds. ClampLevel and CutName work on
 * values alone; CheckStored passes the stored ones through them and logs and writes only when the
 * result differs, so good values cost no write.
 */
#include "progress/StoredLimits.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"

namespace snowbridge {

namespace {
// In UTF-8 each byte of a character after its first has the form 10xxxxxx, which the top two bits
// show.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}
}  // namespace

int StoredLimits::ClampLevel(long long level) {
    return static_cast<int>(std::clamp<long long>(level, 0, kMaxLevel));
}

std::string StoredLimits::CutName(std::string name) {
    std::erase_if(name, [](char c) { return c == '\n' || c == '\r'; });
    // Counts first bytes and stops at that of the seventeenth character, so the cut never splits a
    // character. Sixteen characters of three bytes each keep all 48 bytes.
    std::size_t i = 0, seen = 0;
    for (; i < name.size(); ++i) {
        if (IsContinuation(name[i])) continue;
        if (seen == kNameCharacters) break;
        ++seen;
    }
    name.resize(i);
    return name;
}

void StoredLimits::CheckStored() {
    if (engine::PlayerPrefs::HasKey(PlayerPrefKeys::LEVEL)) {
        const int stored = engine::PlayerPrefs::GetInt(PlayerPrefKeys::LEVEL, 0);
        // A stored -5 becomes 0, and 1000000 becomes 999999.
        const int level = ClampLevel(stored);
        if (level != stored) {
            engine::Debug::LogError("The saved level " + std::to_string(stored) + " is outside 0 to " +
                                    std::to_string(kMaxLevel) + "; playing level " + std::to_string(level));
            engine::PlayerPrefs::SetInt(PlayerPrefKeys::LEVEL, level);
        }
    }
    if (engine::PlayerPrefs::HasKey(PlayerPrefKeys::PLAYER_NAME)) {
        const std::string stored = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_NAME, "");
        std::string name = CutName(stored);
        if (name != stored) {
            engine::Debug::LogError("The saved player name is longer than " +
                                    std::to_string(kNameCharacters) +
                                    " characters or holds line breaks; it is cut to \"" + name + "\"");
            engine::PlayerPrefs::SetString(PlayerPrefKeys::PLAYER_NAME, std::move(name));
        }
    }
}

}  // namespace snowbridge
