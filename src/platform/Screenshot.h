#pragma once
// Screenshot: the pixels of the frame just drawn, read back from the framebuffer, and PNG output.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // Rows from the top of the picture down.

    // Reads the current framebuffer (the GL context must be current and the frame drawn).
    static Screenshot Capture(int width, int height);

    // The pixel at x from the left, y from the top, as 0..255 values.
    struct Rgb {
        int r, g, b;
    };
    Rgb At(int x, int y) const;

    // Writes an 8-bit RGB PNG; on failure returns false and says why in `error`.
    bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
