/*
 * Starts a screen's music when its object is enabled, unless the music channel already holds that
 * clip.
 */
#include "audio/MusicCue.h"

#include "audio/SoundController.h"

namespace snowbridge {

void MusicCue::OnEnable() {
    SoundController* sound = SoundController::ins.get();
    if (!sound || !clip) return;
    const engine::AudioSource* music = sound->BackgroundSound.get();
    // A paused channel counts as playing, so a cue leaves switched-off music paused.
    if (SoundController::CurrentBgClip == clip && music && music->clip == clip &&
        (music->isPlaying() || music->isPaused()))
        return;
    SoundController::PlayBackgroundSound(clip, 1.f, true);
}

}  // namespace snowbridge
