#pragma once
// MusicCue: the music of a screen. When its object is shown it asks the sound controller for its loop
// (`PlayBackgroundSound`, looped, volume 1), unless that loop already plays, so coming back to a
// screen (the home screen after the shop) does not start its music over. The music switch is the
// controller's business.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace snowbridge {

class MusicCue : public engine::Component {
  public:
    engine::AudioClipPtr clip;

  protected:
    void OnEnable() override;
};

}  // namespace snowbridge
