#pragma once
// The game's sounds, synthesised from a few oscillators, envelopes and filtered noise: no sound files,
// and the same samples on every run.
#include "engine/audio/AudioClip.h"

namespace snowbridge {
class SoundController;
}

namespace snowbridge::content {

struct Sounds {
    engine::AudioClipPtr hit;       // "hit": a soft thump.
    engine::AudioClipPtr win;       // "win": a short cheerful arpeggio.
    engine::AudioClipPtr hyu;       // "hyu": a quick rising whoosh.
    engine::AudioClipPtr footstep;  // "footstep": two steps crunching in snow; loops without a seam.

    // Volumes the effects are played at.
    static constexpr float kHitVolume = 0.8f;
    static constexpr float kWinVolume = 1.f;
    static constexpr float kHyuVolume = 0.6f;
    static constexpr float kFootstepVolume = 0.5f;

    static Sounds Make();
    // Made once and shared by every template that plays them.
    static const Sounds& Shared();

    // Gives a sound controller its effects.
    void SetUp(SoundController& controller) const;
};

}  // namespace snowbridge::content
