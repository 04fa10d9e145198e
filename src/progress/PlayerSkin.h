/*
 * Numbers the skins from 0 without gaps, so one range test against kPlayerSkinCount decides
 * whether an integer names a skin.
 */
#pragma once
#include <cstdint>

namespace snowbridge {

// Stored as its integer value.
enum class PlayerSkin : std::int32_t {
    Skin_0 = 0,
    Skin_1 = 1,
    Skin_2 = 2,
    Skin_3 = 3,
    Skin_4 = 4,
    Skin_5 = 5,
    Skin_6 = 6,
    Skin_7 = 7,
};

inline constexpr int kPlayerSkinCount = 8;

inline constexpr bool IsPlayerSkin(long long value) {
    return value >= 0 && value < kPlayerSkinCount;
}

}  // namespace snowbridge
