// The FreeType functions the glyph atlas calls, found in libfreetype on the first call
// (platform/LazyLibrary); without the library FT_Init_FreeType fails and no face ever opens.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/LazyForward.h"

namespace {
constinit platform::LazyLibrary gFreetype("libfreetype.so.6");
// What a call answers without the library: FreeType's "cannot open resource".
constexpr FT_Error kMissing = 1;
}  // namespace

SB_LAZY_FORWARD(gFreetype, FT_Error, FT_Init_FreeType, kMissing, (FT_Library * library), (library))
SB_LAZY_FORWARD(gFreetype, FT_Error, FT_Done_FreeType, kMissing, (FT_Library library), (library))
SB_LAZY_FORWARD(gFreetype, FT_Error, FT_New_Face, kMissing,
                (FT_Library library, const char* path, FT_Long index, FT_Face* face),
                (library, path, index, face))
SB_LAZY_FORWARD(gFreetype, FT_Error, FT_Done_Face, kMissing, (FT_Face face), (face))
SB_LAZY_FORWARD(gFreetype, FT_Error, FT_Set_Pixel_Sizes, kMissing,
                (FT_Face face, FT_UInt width, FT_UInt height), (face, width, height))
SB_LAZY_FORWARD(gFreetype, FT_UInt, FT_Get_Char_Index, 0, (FT_Face face, FT_ULong code), (face, code))
SB_LAZY_FORWARD(gFreetype, FT_Error, FT_Load_Glyph, kMissing, (FT_Face face, FT_UInt glyph, FT_Int32 flags),
                (face, glyph, flags))
