/*
 * Keeps open FreeType faces in one list, where a face's position is its number; faces are only
 * appended until destruction, so a number stays good. A caller picks a face with FaceOfFamily or
 * FaceFor, gets a glyph number from GlyphIndex and hands both to Render. Render and the line
 * metrics resize the shared face although they are const, so threads must not overlap in them.
 */
#include "platform/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <map>
#include <utility>

#include "platform/FontLocator.h"

namespace platform {

namespace {
struct FaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;
}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::vector<FacePtr> faces;  // Declared after the library, so they go first.
    int fallbackCount = 0;       // The defaults come first; faces asked for by family follow.
    std::map<std::string, int> faceOfFamily;
    ~Impl() {
        // This body runs before the members are destroyed, so the faces are closed by hand;
        // otherwise they would be closed after the library they belong to had ended.
        faces.clear();
        if (library) FT_Done_FreeType(library);
    }
    // Loads the face the locator finds for `family`; -1 when it has none.
    int Load(const FontLocator& locator, const std::string& family) {
        if (!library) return -1;
        const FontFile file = locator.Find(family);
        if (file.path.empty()) return -1;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return -1;
        faces.emplace_back(face);
        return static_cast<int>(faces.size()) - 1;
    }
    // A face holds one current size, so it is set again before each use, with 1 as the least.
    // Callers check the face number first.
    FT_Face Sized(int face, int pixelSize) const {
        FT_Face f = faces[static_cast<std::size_t>(face)].get();
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize > 0 ? pixelSize : 1));
        return f;
    }
};

FontLibrary::FontLibrary() : FontLibrary(std::vector<std::string>{"DejaVu Sans", "WenQuanYi Micro Hei"}) {}

FontLibrary::FontLibrary(const std::vector<std::string>& families) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        return;
    }
    const FontLocator locator;
    for (const std::string& family : families) impl_->Load(locator, family);
    // Counted after loading, so a default that failed leaves no gap: with one of two families
    // missing, FaceFor tries face 0 alone.
    impl_->fallbackCount = faceCount();
}

FontLibrary::~FontLibrary() = default;

int FontLibrary::faceCount() const {
    return static_cast<int>(impl_->faces.size());
}

std::string FontLibrary::familyOf(int face) const {
    if (face < 0 || face >= faceCount()) return {};
    const char* name = impl_->faces[static_cast<std::size_t>(face)]->family_name;
    return name ? name : "";
}

int FontLibrary::FaceOfFamily(const std::string& family) {
    if (family.empty()) return -1;
    if (const auto it = impl_->faceOfFamily.find(family); it != impl_->faceOfFamily.end()) return it->second;
    int face = -1;
    // A face already open is reused, defaults included. The outcome is remembered under the
    // spelling asked for, even -1, so a missing family is searched for once.
    for (int i = 0; i < faceCount() && face < 0; ++i)
        if (SameFamily(familyOf(i), family)) face = i;
    if (face < 0) face = impl_->Load(FontLocator(), family);
    impl_->faceOfFamily.emplace(family, face);
    return face;
}

int FontLibrary::FaceFor(char32_t codepoint, int preferred) const {
    // Glyph 0 means the font lacks the character. GlyphIndex also returns 0 for a face out of
    // range, so a bad preferred number falls through to the defaults.
    if (preferred >= 0 && GlyphIndex(preferred, codepoint) != 0) return preferred;
    for (int i = 0; i < impl_->fallbackCount; ++i)
        if (GlyphIndex(i, codepoint) != 0) return i;
    return -1;
}

unsigned FontLibrary::GlyphIndex(int face, char32_t codepoint) const {
    if (face < 0 || face >= faceCount()) return 0;
    return FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(face)].get(), codepoint);
}

bool FontLibrary::Render(int face, unsigned glyph, int pixelSize, GlyphBitmap& out) const {
    if (face < 0 || face >= faceCount()) return false;
    FT_Face f = impl_->Sized(face, pixelSize);
    if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel: 832 becomes 13.
    out.advance = static_cast<float>(slot->advance.x) / 64.f;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width, so each is copied
        // separately into the tightly packed coverage.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        if (out.width > 0)
            std::memcpy(&out.coverage[static_cast<std::size_t>(y * out.width)], row,
                        static_cast<std::size_t>(out.width));
    }
    return true;
}

float FontLibrary::Ascender(int pixelSize, int face) const {
    if (faceCount() == 0) return static_cast<float>(pixelSize) * 0.8f;
    if (face < 0 || face >= faceCount()) face = 0;
    return static_cast<float>(impl_->Sized(face, pixelSize)->size->metrics.ascender) / 64.f;
}

float FontLibrary::Descender(int pixelSize, int face) const {
    // With no face loaded, 20-pixel text gets 16 above and 4 below. FreeType's descender is
    // normally negative: -256 becomes 4.
    if (faceCount() == 0) return static_cast<float>(pixelSize) * 0.2f;
    if (face < 0 || face >= faceCount()) face = 0;
    return -static_cast<float>(impl_->Sized(face, pixelSize)->size->metrics.descender) / 64.f;
}

}  // namespace platform
