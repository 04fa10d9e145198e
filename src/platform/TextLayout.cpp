/*
 * Turns UTF-8 text into positioned glyph quads in two stages. Layout decodes the text, picks a
 * face for each character, gets its bitmap into the atlas and places it relative to the first
 * baseline, with every line starting at x 0. AppendQuads then shrinks the size if asked, aligns
 * each line in the rectangle and adds the caret. Glyph choices and line metrics are cached across
 * calls, since the same text is often laid out repeatedly.
 */
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {

float TextBlock::width() const {
    float w = 0.f;
    for (float l : lineWidths) w = std::max(w, l);
    return w;
}

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 starts as 3
// and becomes (3 << 6) | 0x29, which is U+00E9.
std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07u;
        } else {
            // A stray continuation byte, or a lead byte of F8 and up, costs one replacement
            // character and one byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // On a break j stays at the offending byte, which is then decoded afresh: E2 41 gives
            // U+FFFD followed by 'A'.
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes: C0 80 decodes to 0, which is below
        // 0x80, so the whole pair becomes one U+FFFD.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            i = std::max(j, i + 1);
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

namespace {
// The face goes in the upper 32 bits, moved up by one so that -1 (no preference) becomes 0 and
// cannot spill into other bits. Key(-1, 65) is 65, and Key(0, 65) is 2^32 + 65.
std::uint64_t Key(int face, std::uint32_t value) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face + 1)) << 32) | value;
}
}  // namespace

int TextLayout::FaceOf(const engine::Font* font) {
    return font ? fonts_.FaceOfFamily(font->family) : -1;
}

std::pair<int, unsigned> TextLayout::GlyphFor(char32_t codepoint, int preferred) {
    const std::uint64_t key = Key(preferred, codepoint);
    // Characters that no face has are cached too, so the search through the faces is not repeated
    // for them.
    if (const auto it = glyphOf_.find(key); it != glyphOf_.end()) return it->second;
    const int face = fonts_.FaceFor(codepoint, preferred);
    // No font has it: the text's (or the first) font's missing-glyph box.
    const std::pair<int, unsigned> g = face >= 0 ? std::pair{face, fonts_.GlyphIndex(face, codepoint)}
                                                 : std::pair{std::max(preferred, 0), 0u};
    return glyphOf_.emplace(key, g).first->second;
}

std::pair<float, float> TextLayout::MetricsFor(int pixelSize, int face) {
    const std::uint64_t key = Key(face, static_cast<std::uint32_t>(pixelSize));
    if (const auto it = metricsOf_.find(key); it != metricsOf_.end()) return it->second;
    return metricsOf_
        .emplace(key, std::pair{fonts_.Ascender(pixelSize, face), fonts_.Descender(pixelSize, face)})
        .first->second;
}

TextBlock TextLayout::Layout(std::string_view utf8, int pixelSize, const engine::Font* font) {
    pixelSize = std::max(pixelSize, 1);
    const int preferred = FaceOf(font);
    TextBlock block;
    std::tie(block.ascender, block.descender) = MetricsFor(pixelSize, preferred);
    // There is one line from the start, so an empty text still has a line's height, and "a\n" has
    // two lines, the second of width 0.
    block.lineWidths.push_back(0.f);
    float pen = 0.f;
    int line = 0;
    for (const char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') {
            block.lineWidths[static_cast<std::size_t>(line)] = pen;
            block.lineWidths.push_back(0.f);
            ++line;
            pen = 0.f;
            continue;
        }
        const auto [face, index] = GlyphFor(cp, preferred);
        const AtlasGlyph* g = atlas_.Find(face, index, pixelSize);
        if (!g) {
            GlyphBitmap bitmap;
            // A glyph that cannot be rendered is skipped without moving the pen.
            if (!fonts_.Render(face, index, pixelSize, bitmap)) continue;
            g = &atlas_.Add(face, index, pixelSize, bitmap);
        }
        if (g->width > 0 && g->height > 0) {
            LaidGlyph lg;
            lg.codepoint = cp;
            lg.face = face;
            lg.line = line;
            // Only the drawn position is rounded; the pen keeps its fraction so errors do not add
            // up. With advances of 7.4 the glyphs start at 0, 7 and 15, not 0, 7 and 14.
            const float x = std::round(pen) + static_cast<float>(g->left);
            const float baseline = -static_cast<float>(line) * block.lineHeight();
            lg.min = {x, baseline + static_cast<float>(g->top - g->height)};
            lg.max = {x + static_cast<float>(g->width), baseline + static_cast<float>(g->top)};
            lg.uv0 = atlas_.Uv0(*g);
            lg.uv1 = atlas_.Uv1(*g);
            block.glyphs.push_back(lg);
        }
        pen += g->advance;
    }
    // The last line has no newline to store its width, so it is stored here.
    block.lineWidths[static_cast<std::size_t>(line)] = pen;
    return block;
}

int TextLayout::FittedSize(const TextBlock& block, int pixelSize, engine::Vec2 box) const {
    float scale = 1.f;
    const float width = block.width();
    const float height = block.lineHeight() * static_cast<float>(block.lineWidths.size());
    // A box side of zero or less sets no limit. At size 20, a width of 150 in a box of 100 gives a
    // scale of 0.667 and a size of 13; the result is at least one pixel smaller than before, so
    // repeated fitting moves on.
    if (box.x > 0.f && width > box.x) scale = std::min(scale, box.x / width);
    if (box.y > 0.f && height > box.y) scale = std::min(scale, box.y / height);
    if (scale >= 1.f) return pixelSize;
    // Glyph sizes round to whole pixels, so the first guess may still be a pixel too wide.
    return std::max(
        kSmallestFit,
        std::min(pixelSize - 1, static_cast<int>(std::floor(static_cast<float>(pixelSize) * scale))));
}

int TextLayout::FitSize(std::string_view utf8, int pixelSize, engine::Vec2 box, const engine::Font* font) {
    pixelSize = std::max(pixelSize, 1);
    // Each try lays the text out again at the new size, which also puts that size's glyphs in the
    // atlas; after four tries the last guess is taken.
    for (int tries = 0; tries < 4; ++tries) {
        const int fitted = FittedSize(Layout(utf8, pixelSize, font), pixelSize, box);
        if (fitted == pixelSize || pixelSize <= kSmallestFit) return pixelSize;
        pixelSize = fitted;
    }
    return pixelSize;
}

void TextLayout::AppendQuads(std::string_view utf8, int pixelSize, engine::TextAnchor alignment,
                             const engine::UiRect& rect, engine::Vec4 color, std::vector<UiQuad>& out,
                             int caretByte, const engine::Font* font, bool fit) {
    TextBlock block = Layout(utf8, pixelSize, font);
    if (fit && pixelSize > kSmallestFit) {
        const int fitted = FittedSize(block, pixelSize, rect.size());
        if (fitted != pixelSize) {
            // The block's glyphs and widths belong to the old size, so it must be laid out again
            // once the size is settled.
            pixelSize = FitSize(utf8, fitted, rect.size(), font);
            block = Layout(utf8, pixelSize, font);
        }
    }
    // The anchors count row by row, three to a row: 5 gives column 2 and row 1, the middle right.
    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // Left, centre, right.
    const int row = a / 3;     // Upper, middle, lower.
    const float blockHeight = block.lineHeight() * static_cast<float>(block.lineWidths.size());
    float top = rect.max.y;
    if (row == 1)
        top = (rect.min.y + rect.max.y + blockHeight) * 0.5f;
    else if (row == 2)
        top = rect.min.y + blockHeight;
    // With y up, top is the block's upper edge. In a rectangle from 0 to 100, a middle block 40
    // high has its top at 70 and its bottom at 30.
    const float baseline = std::round(top - block.ascender);
    const auto lineLeft = [&](std::size_t line) {
        const float lineWidth = line < block.lineWidths.size() ? block.lineWidths[line] : 0.f;
        float left = rect.min.x;
        if (column == 1)
            left = (rect.min.x + rect.max.x - lineWidth) * 0.5f;
        else if (column == 2)
            left = rect.max.x - lineWidth;
        return std::round(left);
    };
    for (const LaidGlyph& g : block.glyphs) {
        const engine::Vec2 origin{lineLeft(static_cast<std::size_t>(g.line)), baseline};
        UiQuad q;
        q.min = origin + g.min;
        q.max = origin + g.max;
        q.color = color;
        q.texture = atlas_.texture();
        q.uv0 = g.uv0;
        q.uv1 = g.uv1;
        out.push_back(q);
    }
    // An offset past the end puts the caret after the last character. One inside a multi-byte
    // character would measure the cut-off part as U+FFFD.
    if (caretByte >= 0 && pixelSize > 0) {
        // The caret stands where the text before it ends, on that text's last line.
        const std::string_view before =
            utf8.substr(0, std::min(utf8.size(), static_cast<std::size_t>(caretByte)));
        const TextBlock head = Layout(before, pixelSize, font);
        const std::size_t line = head.lineWidths.empty() ? 0 : head.lineWidths.size() - 1;
        // The left edge comes from the full line's width, not the shorter text before the caret,
        // so the caret stays with centred and right-aligned glyphs.
        const float x = lineLeft(line) + (head.lineWidths.empty() ? 0.f : head.lineWidths.back());
        const float y = baseline - block.lineHeight() * static_cast<float>(line);
        UiQuad q;
        q.min = {x, y - block.descender};
        // The bar is 7% of the size but at least 2 pixels wide: 2 at size 20, 3 at size 40.
        q.max = {x + std::max(2.f, std::round(static_cast<float>(pixelSize) * 0.07f)), y + block.ascender};
        q.color = color;
        out.push_back(q);
    }
}

}  // namespace platform
