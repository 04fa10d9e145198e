#pragma once
// GlyphAtlas: rasterised glyphs packed in rows into one coverage texture (white, coverage in alpha). The
// texture starts small and grows by half its height when a glyph does not fit; its `version` goes up with
// every change, so the renderer uploads it again.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "platform/FontLibrary.h"
#include "platform/UiDraw.h"

namespace platform {

struct AtlasGlyph {
    int x = 0, y = 0;  // Top-left texel of the bitmap.
    int width = 0, height = 0;
    int left = 0, top = 0;  // From the pen on the baseline, y up.
    float advance = 0.f;
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int width = 512, int height = 128);

    // The glyph of `face` at `pixelSize`, from the atlas, or nullptr when it was never added. The
    // pointer lives until the next Add.
    const AtlasGlyph* Find(int face, unsigned glyph, int pixelSize) const;
    const AtlasGlyph& Add(int face, unsigned glyph, int pixelSize, const GlyphBitmap& bitmap);

    // Texture coordinates of a glyph's corners at its bottom-left and top-right.
    engine::Vec2 Uv0(const AtlasGlyph& g) const;
    engine::Vec2 Uv1(const AtlasGlyph& g) const;

    UiTexturePtr texture() const { return texture_; }
    int width() const { return texture_->width; }
    int height() const { return texture_->height; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // How often the texture has grown; coordinates handed out before a growth are stale.
    int growCount() const { return growCount_; }

  private:
    static std::uint64_t Key(int face, unsigned glyph, int pixelSize);
    // Makes the texture at least `rows` tall.
    void Grow(int rows);

    std::shared_ptr<UiTexture> texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
    int growCount_ = 0;
};

}  // namespace platform
