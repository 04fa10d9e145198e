#pragma once
// The screens' small icons, drawn in code into the sprite library: white shapes on clear, for the
// image's colour to tint. "icon_sound" (a speaker with its waves), "icon_music" (two beamed notes),
// "icon_vibration" (a phone shaking), "icon_coin" (a coin with its rim).
#include "engine/ui/SpriteLibrary.h"

namespace snowbridge::content {

inline constexpr const char* kIconSound = "icon_sound";
inline constexpr const char* kIconMusic = "icon_music";
inline constexpr const char* kIconVibration = "icon_vibration";
inline constexpr const char* kIconCoin = "icon_coin";

// Puts the icons in the library; once a process is enough, later calls do nothing.
void RegisterIcons();

}  // namespace snowbridge::content
