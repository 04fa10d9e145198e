#pragma once
// AnimationClip: what a state plays. The engine keeps no keyframes: models are posed procedurally
// from the state and the clip time, so a clip is its length, whether it loops, and its events.
#include <string>
#include <vector>

namespace engine {

struct AnimationClip {
    struct Event {
        float time = 0.f;  // Seconds from the start of the clip, 0 to length.
        std::string name;
    };

    std::string name;
    float length = 1.f;  // Seconds; 0 is a pose that is finished at once.
    bool loop = false;
    std::vector<Event> events;
};

}  // namespace engine
