/*
 * Sums the texels' counts once, in the constructor, into a table where each entry covers
 * everything above and left of a block corner. Within widens a span of texture coordinates to
 * whole texels, Sum rounds that out to blocks and combines four table entries, and Within picks
 * the kind from the result. The table is a snapshot, so texels changed after construction go
 * unseen until a new object is made.
 */
#include "platform/TextureCoverage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

TextureCoverage::TextureCoverage(const UiTexture& texture) : width_(texture.width), height_(texture.height) {
    // Rounded up, so a partly filled block at the edge has its own entry: a width of 10 gives 3
    // blocks and a stride of 4. Row 0 and column 0 stay zero, which spares the sums an edge case.
    const int bw = (width_ + kBlock - 1) / kBlock, bh = (height_ + kBlock - 1) / kBlock;
    const auto stride = static_cast<std::size_t>(bw) + 1;
    table_.assign(stride * (static_cast<std::size_t>(bh) + 1), {});
    // Each block's own counts first, at its far corner; then summed up and left.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::array<std::uint8_t, 4> t = texture.rgbaAt(x, y);
            Counts& n = table_[static_cast<std::size_t>(y / kBlock + 1) * stride +
                               static_cast<std::size_t>(x / kBlock + 1)];
            n.visible += t[3] > 0 ? 1u : 0u;
            // The four bytes and together to 255 only when each is 255, that is for opaque white.
            n.notWhite += (t[0] & t[1] & t[2] & t[3]) != 255 ? 1u : 0u;
            n.seeThrough += t[3] < 255 ? 1u : 0u;
        }
    for (std::size_t y = 1; y <= static_cast<std::size_t>(bh); ++y) {
        Counts row;
        for (std::size_t x = 1; x <= static_cast<std::size_t>(bw); ++x) {
            const Counts own = table_[y * stride + x];
            row = {row.visible + own.visible, row.notWhite + own.notWhite, row.seeThrough + own.seeThrough};
            const Counts& above = table_[(y - 1) * stride + x];
            table_[y * stride + x] = {above.visible + row.visible, above.notWhite + row.notWhite,
                                      above.seeThrough + row.seeThrough};
        }
    }
}

TextureCoverage::Counts TextureCoverage::Sum(int x0, int y0, int x1, int y1) const {
    // Whole blocks: the texels asked for and perhaps a few beside them, which only ever turns an
    // answer to Mixed (drawn the same way, by reading the texture).
    const auto stride = static_cast<std::size_t>((width_ + kBlock - 1) / kBlock) + 1;
    x0 /= kBlock;
    y0 /= kBlock;
    x1 = (x1 + kBlock - 1) / kBlock;
    y1 = (y1 + kBlock - 1) / kBlock;
    const auto at = [&](int x, int y) -> const Counts& {
        return table_[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
    };
    const Counts &a = at(x1, y1), &b = at(x0, y1), &c = at(x1, y0), &d = at(x0, y0);
    // The unsigned differences may wrap on the way; adding d brings them back to the true count.
    return {a.visible - b.visible - c.visible + d.visible, a.notWhite - b.notWhite - c.notWhite + d.notWhite,
            a.seeThrough - b.seeThrough - c.seeThrough + d.seeThrough};
}

TextureCoverage::Kind TextureCoverage::Within(engine::Vec2 uv0, engine::Vec2 uv1) const {
    if (width_ <= 0 || height_ <= 0) return Kind::Mixed;
    const auto texel = [](float f, int size, bool up) {
        const float t = f * static_cast<float>(size);
        // With 64 texels, 0.25 to 0.5 becomes 15 to 33, which Sum widens to blocks 3 to 9, texels
        // 12 to 36.
        return std::clamp(static_cast<int>(up ? std::ceil(t) + 1.f : std::floor(t) - 1.f), 0, size);
    };
    const int x0 = texel(std::min(uv0.x, uv1.x), width_, false),
              x1 = texel(std::max(uv0.x, uv1.x), width_, true);
    const int y0 = texel(std::min(uv0.y, uv1.y), height_, false),
              y1 = texel(std::max(uv0.y, uv1.y), height_, true);
    if (x1 <= x0 || y1 <= y0) return Kind::Mixed;
    const Counts n = Sum(x0, y0, x1, y1);
    // White is asked before Opaque because a plain white part has no see-through texels either.
    if (n.visible == 0) return Kind::Clear;
    if (n.notWhite == 0) return Kind::White;
    if (n.seeThrough == 0) return Kind::Opaque;
    return Kind::Mixed;
}

}  // namespace platform
