#pragma once
// FontLibrary: the fonts text is drawn with, found through fontconfig and read with FreeType. DejaVu
// Sans covers Latin, Cyrillic and Vietnamese; WenQuanYi Micro Hei covers Chinese, Japanese kana and
// Korean Hangul. Each character takes the first font that has a glyph for it. A text may ask for a
// family of its own (`FaceOfFamily`), which then draws first; such a face is loaded the first time it
// is asked for and joins no other text's fallback.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One glyph rasterised as coverage (0 to 255), first row at the top. `left` and `top` place the
// bitmap from the pen position on the baseline (y up); `advance` moves the pen, in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.f;
    std::vector<std::uint8_t> coverage;
};

class FontLibrary {
  public:
    // The default families, in fallback order; families fontconfig cannot find are left out.
    FontLibrary();
    explicit FontLibrary(const std::vector<std::string>& families);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    int faceCount() const;
    // The face of `family` (matched without regard to case), loaded on first use; -1 when fontconfig
    // has no such family.
    int FaceOfFamily(const std::string& family);
    // The family name of a loaded face, as the font itself gives it.
    std::string familyOf(int face) const;
    // The first face with a glyph for `codepoint`, or -1: `preferred` when it has one, else the
    // defaults in their order.
    int FaceFor(char32_t codepoint, int preferred = -1) const;
    unsigned GlyphIndex(int face, char32_t codepoint) const;
    bool Render(int face, unsigned glyph, int pixelSize, GlyphBitmap& out) const;
    // Above and below the baseline (both positive) at `pixelSize`, of `face` or else the first one.
    float Ascender(int pixelSize, int face = -1) const;
    float Descender(int pixelSize, int face = -1) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
