#pragma once
// TextLayout: places the characters of a UI text as glyphs from the atlas. The font size is the em
// in pixels; lines break only at '\n' and stack down by the font's line height; the block of lines is
// aligned inside the text's rectangle by its anchor, each line on its own horizontally. A text with a
// font is drawn in that font's face first (its line metrics too), each character it lacks from the
// default faces.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/FontLibrary.h"
#include "platform/GlyphAtlas.h"
#include "platform/UiDraw.h"

namespace platform {

struct LaidGlyph {
    char32_t codepoint = 0;
    int face = -1;
    int line = 0;
    engine::Vec2 min{0.f}, max{0.f};  // Pixels from the pen's start on the first baseline, y up.
    engine::Vec2 uv0{0.f}, uv1{0.f};
};

struct TextBlock {
    std::vector<LaidGlyph> glyphs;  // Blank ones (spaces) are left out; they only move the pen.
    std::vector<float> lineWidths;  // Sum of the advances on each line.
    float ascender = 0.f, descender = 0.f;
    float lineHeight() const { return ascender + descender; }
    float width() const;
};

class TextLayout {
  public:
    TextLayout() = default;

    TextBlock Layout(std::string_view utf8, int pixelSize, const engine::Font* font = nullptr);
    // The quads of a text drawn at `pixelSize` in `rect` (screen pixels, y up) with `color`.
    // With `caretByte` at 0 or more (a byte offset into the text), a thin bar in the text's colour
    // shows the caret there. With `fit`, a text that would spill out of `rect` is drawn at the
    // largest smaller size at which it fits (not below kSmallestFit).
    void AppendQuads(std::string_view utf8, int pixelSize, engine::TextAnchor alignment,
                     const engine::UiRect& rect, engine::Vec4 color, std::vector<UiQuad>& out,
                     int caretByte = -1, const engine::Font* font = nullptr, bool fit = false);
    // The size `AppendQuads` with `fit` draws at.
    int FitSize(std::string_view utf8, int pixelSize, engine::Vec2 box, const engine::Font* font = nullptr);

    static constexpr int kSmallestFit = 8;

    // Invalid bytes and cut-off sequences become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

    const FontLibrary& fonts() const { return fonts_; }
    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    // Looked up once: which face draws a character (given the text's own face, or -1), and a size's
    // line metrics.
    std::pair<int, unsigned> GlyphFor(char32_t codepoint, int preferred);
    std::pair<float, float> MetricsFor(int pixelSize, int face);
    int FaceOf(const engine::Font* font);
    // The size at which `block` (laid at `pixelSize`) fits `box`; `pixelSize` when it already does.
    int FittedSize(const TextBlock& block, int pixelSize, engine::Vec2 box) const;

    FontLibrary fonts_;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, std::pair<int, unsigned>> glyphOf_;
    std::unordered_map<std::uint64_t, std::pair<float, float>> metricsOf_;
};

}  // namespace platform
