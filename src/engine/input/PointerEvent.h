#pragma once
// One thing a pointer did, as a backend (the window) or a script reports it. Positions are in screen
// pixels, x to the right and y up from the bottom-left corner.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Action { Down, Move, Up };
    // The pointer id of the mouse's left button; touches use their finger ids, 0 and up.
    static constexpr int kMouse = -1;

    Action action = Action::Move;
    int pointer = kMouse;
    Vec2 position{0.f};
};

}  // namespace engine
