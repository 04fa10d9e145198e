#pragma once
// The game's sounds, synthesised at start-up: a few oscillators, envelopes and filtered noise, the
// same samples on every run.
#include "engine/audio/AudioClip.h"

namespace snowbridge::content {

struct Sounds {
    engine::AudioClipPtr hit;       // A soft thump.
    engine::AudioClipPtr win;       // A short cheerful arpeggio.
    engine::AudioClipPtr hyu;       // A quick rising whoosh.
    engine::AudioClipPtr footstep;  // Steps crunching in snow; loops without a seam.

    static Sounds Make();
};

}  // namespace snowbridge::content
