#pragma once
// SoundsAhead: writes the samples of the game's sounds and music loops on a thread of its own, begun
// once the window's first frame is out, so none of them is made on the sound thread the first time it
// plays. Made there, each music loop took a core for about 25 ms just as the home screen and the race
// began, and on a 2-core machine that frame waited for the rasteriser it had taken the core from.
//
// A clip the sound thread asks for while it is being written waits for it (a clip is made once, from
// whichever thread comes first). In a browser, where the page has one thread, clips are made when they
// first play, as before.
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace snowbridge::app {

class SoundsAhead {
  public:
    // Starts writing `clips`, in the order given.
    explicit SoundsAhead(std::vector<engine::AudioClipPtr> clips);
    // Waits for the writing to end.
    ~SoundsAhead();
    SoundsAhead(const SoundsAhead&) = delete;
    SoundsAhead& operator=(const SoundsAhead&) = delete;

    // Every clip the game plays, in the order it first needs them: the home screen's music, the
    // race's, then the effects.
    static std::vector<engine::AudioClipPtr> GameClips();

  private:
    std::thread thread_;
};

}  // namespace snowbridge::app
