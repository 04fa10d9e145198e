#include "platform/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {
constexpr int kPadding = 1;  // Empty texels around each glyph, so filtering does not bleed.
constexpr int kGrowStep = 16;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxSide)
    : texture_(std::make_shared<UiTexture>()), maxSide_(maxSide) {
    texture_->width = std::max(width, 16);
    texture_->height = std::max(height, 16);
    texture_->format = UiTexture::Format::Coverage;
    // No coverage anywhere yet; a coverage texel reads white, so filtering at glyph edges keeps the colour.
    texture_->texels.assign(
        static_cast<std::size_t>(texture_->width) * static_cast<std::size_t>(texture_->height), 0);
    texture_->version = 1;
}

std::uint64_t GlyphAtlas::Key(int face, unsigned glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face) & 0xffu) << 56) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize) & 0xffffffu) << 32) | glyph;
}

const AtlasGlyph* GlyphAtlas::Find(int face, unsigned glyph, int pixelSize) const {
    const auto it = glyphs_.find(Key(face, glyph, pixelSize));
    return it == glyphs_.end() ? nullptr : &it->second;
}

void GlyphAtlas::Grow(int rows) {
    UiTexture& t = *texture_;
    // Half as tall again (or what the glyph needs), in whole steps of kGrowStep rows: each growth
    // costs a rebuild of the texts on screen, and doubling would leave up to half of it empty.
    int height = (std::max(rows, t.height + t.height / 2) + kGrowStep - 1) / kGrowStep * kGrowStep;
    // While it can still grow wider, no taller than the largest side (unless one glyph needs it).
    if (t.width * 2 <= maxSide_) height = std::max(rows, std::min(height, maxSide_));
    // Made at its size: growing the vector in place would keep room for twice what it held.
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(height), 0);
    std::copy(t.texels.begin(), t.texels.end(), grown.begin());
    t.texels.swap(grown);
    t.height = height;
    ++growCount_;
}

void GlyphAtlas::Widen() {
    UiTexture& t = *texture_;
    const int width = t.width * 2;
    std::vector<std::uint8_t> wide(static_cast<std::size_t>(width) * static_cast<std::size_t>(t.height), 0);
    for (int y = 0; y < t.height; ++y)
        std::copy_n(t.texels.begin() + static_cast<std::ptrdiff_t>(t.indexOf(0, y)), t.width,
                    wide.begin() + static_cast<std::ptrdiff_t>(y) * width);
    t.texels.swap(wide);
    columnX_ = t.width;
    t.width = width;
    rowX_ = columnX_;
    rowY_ = 0;
    rowHeight_ = 0;
    ++growCount_;
}

const AtlasGlyph& GlyphAtlas::Add(int face, unsigned glyph, int pixelSize, const GlyphBitmap& bitmap) {
    const std::uint64_t key = Key(face, glyph, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    UiTexture& t = *texture_;
    // Wider than the column: kept to its width, the rest is cut.
    const int w = std::min(bitmap.width, t.width - columnX_ - 2 * kPadding);
    const int h = bitmap.height;
    if (rowX_ + w + 2 * kPadding > t.width) {
        rowY_ += rowHeight_;
        rowX_ = columnX_;
        rowHeight_ = 0;
    }
    if (const int rows = rowY_ + h + 2 * kPadding; rows > t.height) {
        if (rows > maxSide_ && t.width * 2 <= maxSide_ && h + 2 * kPadding <= t.height)
            Widen();
        else
            Grow(rows);
    }
    AtlasGlyph g;
    g.x = rowX_ + kPadding;
    g.y = rowY_ + kPadding;
    g.width = w;
    g.height = h;
    g.left = bitmap.left;
    g.top = bitmap.top;
    g.advance = bitmap.advance;
    for (int y = 0; y < h; ++y)
        if (w > 0)
            std::memcpy(
                &t.texels[t.indexOf(g.x, g.y + y)],
                &bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width)],
                static_cast<std::size_t>(w));
    rowX_ += w + 2 * kPadding;
    rowHeight_ = std::max(rowHeight_, h + 2 * kPadding);
    ++t.version;
    return glyphs_.emplace(key, g).first->second;
}

engine::Vec2 GlyphAtlas::Uv0(const AtlasGlyph& g) const {
    return {static_cast<float>(g.x) / static_cast<float>(width()),
            static_cast<float>(g.y + g.height) / static_cast<float>(height())};
}

engine::Vec2 GlyphAtlas::Uv1(const AtlasGlyph& g) const {
    return {static_cast<float>(g.x + g.width) / static_cast<float>(width()),
            static_cast<float>(g.y) / static_cast<float>(height())};
}

}  // namespace platform
