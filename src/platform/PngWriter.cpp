/*
 * Writes a screenshot's RGBA pixels as an 8-bit RGB PNG, leaving out the alpha. Rows go out one at
 * a time through a single line buffer, in the order they are stored. A failure fills `error` and
 * returns false, with the libpng structs freed on each way out.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Screenshot.h"

namespace platform {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool Screenshot::WritePng(const std::string& path, std::string& error) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The info struct alone may be missing, and then the write struct still has to be freed.
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "cannot start the PNG writer";
        return false;
    }
    // Made before the jump point, so that a jump back skips no destructor.
    std::vector<png_byte> line(static_cast<std::size_t>(width) * 3);
    // libpng reports failures by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        // Reached by a jump from a failing libpng call below; the return then closes the file
        // through its unique_ptr.
        png_destroy_write_struct(&png, &info);
        error = "cannot write the PNG data of " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel here, three in the line: at width 4, pixel x=1, y=2 is read from
            // (2*4+1)*4 = 36 and written to 3.
            const std::size_t src = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) *
                                    4;
            const std::size_t dst = static_cast<std::size_t>(x) * 3;
            line[dst] = rgba[src];
            line[dst + 1] = rgba[src + 1];
            line[dst + 2] = rgba[src + 2];
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace platform
