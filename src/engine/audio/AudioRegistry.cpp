/*
 * Holds a single registry for the process and checks it at each access against the current engine,
 * wiping recorder, output and sources when that is another one. The evidence is the engine's
 * address, the clock as last read, and whether noted sources still live.
 */
#include "engine/audio/AudioRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

AudioRegistry& AudioRegistry::Current() {
    static AudioRegistry registry;
    Engine& engine = Engine::Current();
    if (!registry.SameEngine(engine)) {
        registry.recorder.Clear();
        registry.output.reset();
        registry.sources_.clear();
        registry.engine_ = &engine;
    }
    // Saved only after the check, which compares the clock with the reading of the previous
    // access.
    registry.frame_ = engine.clock().frameCount;
    registry.time_ = engine.clock().unscaledTime;
    return registry;
}

bool AudioRegistry::SameEngine(Engine& engine) {
    if (engine_ != &engine) return false;
    const Clock& clock = engine.clock();
    if (clock.frameCount < frame_ || clock.unscaledTime < time_) return false;
    // A later frame passes without a look at the sources, and with none noted there is nothing to
    // judge by, so the state is kept.
    if (clock.frameCount > frame_ || sources_.empty()) return true;
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const Ref<Component>& s) { return s.get() != nullptr; });
}

void AudioRegistry::NoteSource(Component& source) {
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const Ref<Component>& s) { return !s; }),
        sources_.end());
    for (const Ref<Component>& s : sources_)
        if (s.get() == &source) return;
    sources_.emplace_back(source);
}

}  // namespace engine
