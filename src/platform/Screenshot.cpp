/*
 * Reads the framebuffer back as RGBA bytes and flips the rows, so that row 0 of the stored picture
 * is its top.
 */
#include "platform/Screenshot.h"

#include <algorithm>

#include "platform/Gl.h"

namespace platform {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    // GL returns the bottom row first: at height 3, y 0 copies source row 2 and y 2 copies row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
            row, shot.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return shot;
}

// Needs x below width and y below height, neither negative; at width 4, pixel (1, 2) starts at
// byte 36.
Screenshot::Rgb Screenshot::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace platform
