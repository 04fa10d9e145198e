#pragma once
// One finger on the screen during one frame, as Input::GetTouch reports it.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
    Began,       // Went down this frame.
    Moved,       // Held, and moved this frame.
    Stationary,  // Held without moving this frame.
    Ended,       // Lifted this frame (also when it went down this same frame); gone the next.
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};       // Screen pixels, y up from the bottom.
    Vec2 deltaPosition{0.f};  // Moved this frame.
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
