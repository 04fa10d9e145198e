#include "platform/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kPadding = 1;  // Empty texels around each glyph, so filtering does not bleed.
}

GlyphAtlas::GlyphAtlas(int width, int height) : texture_(std::make_shared<UiTexture>()) {
    texture_->width = std::max(width, 16);
    texture_->height = std::max(height, 16);
    texture_->rgba.assign(
        static_cast<std::size_t>(texture_->width) * static_cast<std::size_t>(texture_->height) * 4, 0);
    // Texels start white with no coverage, so filtering at glyph edges keeps the colour.
    for (std::size_t i = 0; i < texture_->rgba.size(); i += 4) std::memset(&texture_->rgba[i], 255, 3);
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

void GlyphAtlas::Grow() {
    UiTexture& t = *texture_;
    const std::size_t oldSize = t.rgba.size();
    t.height *= 2;
    ++growCount_;
    t.rgba.resize(oldSize * 2, 0);
    for (std::size_t i = oldSize; i < t.rgba.size(); i += 4) std::memset(&t.rgba[i], 255, 3);
}

const AtlasGlyph& GlyphAtlas::Add(int face, unsigned glyph, int pixelSize, const GlyphBitmap& bitmap) {
    const std::uint64_t key = Key(face, glyph, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    UiTexture& t = *texture_;
    // Wider than the atlas: kept to the width, the rest is cut.
    const int w = std::min(bitmap.width, t.width - 2 * kPadding);
    const int h = bitmap.height;
    if (rowX_ + w + 2 * kPadding > t.width) {
        rowY_ += rowHeight_;
        rowX_ = 0;
        rowHeight_ = 0;
    }
    while (rowY_ + h + 2 * kPadding > t.height) Grow();
    AtlasGlyph g;
    g.x = rowX_ + kPadding;
    g.y = rowY_ + kPadding;
    g.width = w;
    g.height = h;
    g.left = bitmap.left;
    g.top = bitmap.top;
    g.advance = bitmap.advance;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.rgba[(static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(t.width) +
                    static_cast<std::size_t>(g.x + x)) *
                       4 +
                   3] = bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)];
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
