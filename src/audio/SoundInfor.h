#pragma once
#include "engine/audio/AudioClip.h"

namespace snowbridge {

// A clip with the volume it is played at.
struct SoundInfor {
    engine::AudioClipPtr Clip;
    float Volume = 1.f;
};

}  // namespace snowbridge
