#pragma once
// AudioRegistry: the audio state of the current engine (see Audio.h for when it starts afresh).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;

class AudioRegistry {
  public:
    // The state of the current engine; throws when no engine runs.
    static AudioRegistry& Current();

    AudioRecorder recorder;
    std::unique_ptr<AudioOutput> output;

    // A source that has played in this engine; its life tells a torn-down engine apart.
    void NoteSource(Component& source);

  private:
    bool SameEngine(Engine& engine);

    const Engine* engine_ = nullptr;  // For comparing only, never dereferenced.
    std::int64_t frame_ = 0;
    double time_ = 0.0;
    std::vector<Ref<Component>> sources_;
};

}  // namespace engine
