#pragma once
// The two music loops, made in code like the sound effects: "music_home", slow and airy for the home
// screen, and "music_race", a little livelier under a race. Each is a whole number of bars whose notes
// ring on over the loop's end into its start, so it repeats without a seam. Quieter than the effects.
#include "engine/audio/AudioClip.h"

namespace snowbridge::content {

struct Music {
    engine::AudioClipPtr home;
    engine::AudioClipPtr race;

    static constexpr float kPeak = 0.3f;

    static Music Make();
    // Made the first time it is asked for, then shared.
    static const Music& Shared();
};

}  // namespace snowbridge::content
