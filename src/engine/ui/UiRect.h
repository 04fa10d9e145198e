#pragma once
// An axis-aligned rectangle, x to the right and y up from the bottom-left corner.
#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included, so a press on the border of a button still counts.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine
