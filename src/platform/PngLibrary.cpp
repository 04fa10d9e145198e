// The libpng functions the picture writer calls, found in libpng16 on the first call
// (platform/LazyLibrary); without the library no write struct is made and the writer reports it.
#include <png.h>

#include "platform/LazyForward.h"

namespace {
constinit platform::LazyLibrary gPng("libpng16.so.16");
}  // namespace

SB_LAZY_FORWARD(gPng, png_structp, png_create_write_struct, nullptr,
                (png_const_charp version, png_voidp error, png_error_ptr onError, png_error_ptr onWarning),
                (version, error, onError, onWarning))
SB_LAZY_FORWARD(gPng, png_infop, png_create_info_struct, nullptr, (png_const_structrp png), (png))
SB_LAZY_FORWARD(gPng, void, png_destroy_write_struct, , (png_structpp png, png_infopp info), (png, info))
SB_LAZY_FORWARD(gPng, void, png_init_io, , (png_structrp png, png_FILE_p file), (png, file))
SB_LAZY_FORWARD(gPng, void, png_set_IHDR, ,
                (png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height, int depth,
                 int colour, int interlace, int compression, int filter),
                (png, info, width, height, depth, colour, interlace, compression, filter))
SB_LAZY_FORWARD(gPng, jmp_buf*, png_set_longjmp_fn, nullptr,
                (png_structrp png, png_longjmp_ptr jump, size_t size), (png, jump, size))
SB_LAZY_FORWARD(gPng, void, png_write_info, , (png_structrp png, png_const_inforp info), (png, info))
SB_LAZY_FORWARD(gPng, void, png_write_row, , (png_structrp png, png_const_bytep row), (png, row))
SB_LAZY_FORWARD(gPng, void, png_write_end, , (png_structrp png, png_inforp info), (png, info))
