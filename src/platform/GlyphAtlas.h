#pragma once
// GlyphAtlas: rasterised glyphs packed in rows into one coverage texture (white, coverage in alpha). The
// texture starts small and grows by half its height when a glyph does not fit, and twice as wide once it
// is as tall as a phone's GL takes; its `version` goes up with every change, so the renderer uploads it
// again.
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
    // The longest side a phone's GL is sure to take a texture of (OpenGL ES 3 and WebGL 2 promise 2048,
    // and all but the oldest phones 4096). Past it the atlas grows wider, in columns, rather than taller,
    // and only past it both ways does it grow taller again, so no glyph is ever turned away.
    static constexpr int kMaxSide = 4096;

    explicit GlyphAtlas(int width = 512, int height = 128, int maxSide = kMaxSide);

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
    // Doubles the texture's width and starts packing the new right half from its top.
    void Widen();

    std::shared_ptr<UiTexture> texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int maxSide_;
    int columnX_ = 0;  // Where the rows being packed start: each widening opens a column to the right.
    int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
    int growCount_ = 0;
};

}  // namespace platform
