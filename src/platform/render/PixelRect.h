#pragma once
// PixelRect: a camera's viewport in whole pixels of the picture, from its bottom-left corner.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace platform::render {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    static PixelRect Of(const engine::ViewportRect& r, int width, int height) {
        const auto px = [](float f, int size) {
            return static_cast<int>(std::lround(f * static_cast<float>(size)));
        };
        PixelRect p;
        p.x = std::clamp(px(r.x, width), 0, width);
        p.y = std::clamp(px(r.y, height), 0, height);
        p.w = std::clamp(px(r.x + r.width, width), 0, width) - p.x;
        p.h = std::clamp(px(r.y + r.height, height), 0, height) - p.y;
        return p;
    }
    bool empty() const { return w <= 0 || h <= 0; }
};

}  // namespace platform::render
