#pragma once
// TextureCoverage: what a part of a UI texture holds, answered in constant time from running counts
// of its texels: nothing at all (every texel clear), plain white, opaque, or a mix. The renderer uses
// it to leave out the clear parts of a quad and to fill plain white parts without reading the
// texture, which a software rasteriser pays for per pixel; the picture stays the same.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "platform/UiDraw.h"

namespace platform {

class TextureCoverage {
  public:
    enum class Kind { Clear, White, Opaque, Mixed };

    TextureCoverage() = default;
    explicit TextureCoverage(const UiTexture& texture);

    // What a quad whose corners sample [uv0, uv1] shows (filtering reaches a texel further out on
    // every side, so those count too).
    Kind Within(engine::Vec2 uv0, engine::Vec2 uv1) const;

  private:
    struct Counts {
        std::uint32_t visible = 0, notWhite = 0, seeThrough = 0;
    };
    Counts Sum(int x0, int y0, int x1, int y1) const;

    // Counted in blocks of kBlock x kBlock texels, a sixteenth of the memory of counting each texel (a
    // glyph atlas is large).
    static constexpr int kBlock = 4;
    int width_ = 0, height_ = 0;
    // Counts of the texels above and left of each block corner, (blocks across + 1) x (blocks down + 1).
    std::vector<Counts> table_;
};

}  // namespace platform
