/*
 * Walks a list of clips on one worker thread, asking each for its samples, and joins that thread
 * on destruction.
 */
#include "app/SoundsAhead.h"

#include <utility>

#include "content/Music.h"
#include "content/Sounds.h"

namespace snowbridge::app {

SoundsAhead::SoundsAhead(std::vector<engine::AudioClipPtr> clips) {
#ifdef __EMSCRIPTEN__
    (void)clips;
#else
    thread_ = std::thread([clips = std::move(clips)] {
        for (const engine::AudioClipPtr& clip : clips)
            if (clip) clip->samples();
    });
#endif
}

SoundsAhead::~SoundsAhead() {
    // Destroying a std::thread that is still joinable ends the program. Where none was started,
    // joinable() is false.
    if (thread_.joinable()) thread_.join();
}

std::vector<engine::AudioClipPtr> SoundsAhead::GameClips() {
    const content::Music& music = content::Music::Shared();
    const content::Sounds& sounds = content::Sounds::Shared();
    return {music.home, music.race, sounds.footstep, sounds.hit, sounds.hyu, sounds.win};
}

}  // namespace snowbridge::app
