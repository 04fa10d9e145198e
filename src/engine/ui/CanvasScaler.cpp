/*
 * Derives a canvas's scale from the screen and the reference resolution, falling back to 1 when
 * either has a side of 0 or less, which has no usable ratio or logarithm.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // Blending exponents gives a geometric mean: ratios 2 and 1 with match 0.5 give 2^0.5, about
    // 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace engine
