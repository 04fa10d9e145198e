#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/TextureCoverage.h"

namespace {

using platform::TextureCoverage;
using Kind = TextureCoverage::Kind;

// 16 x 8 texels: the left quarter clear, then a quarter of half-transparent white, a quarter of
// opaque grey and a quarter of opaque white.
platform::UiTexture Bands() {
    platform::UiTexture t;
    t.width = 16;
    t.height = 8;
    t.texels.resize(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &t.texels[static_cast<std::size_t>((y * 16 + x) * 4)];
            const int band = x / 4;
            const std::uint8_t grey = band == 2 ? 128 : 255;
            p[0] = p[1] = p[2] = grey;
            p[3] = band == 0 ? 0 : band == 1 ? 128 : 255;
        }
    return t;
}

TEST(TextureCoverageTest, SaysWhatAPartHoldsCountingTheTexelsFilteringReaches) {
    const TextureCoverage c(Bands());
    struct Case {
        float u0, u1;
        Kind kind;
    };
    const Case cases[] = {
        {0.f, 2.f / 16.f, Kind::Clear},
        // Reaches the texel beside the clear band when filtering: no longer clear.
        {0.f, 3.5f / 16.f, Kind::Mixed},
        {13.f / 16.f, 1.f, Kind::White},
        {12.f / 16.f, 1.f, Kind::Opaque},  // Filtering reaches into the grey band.
        {9.f / 16.f, 11.f / 16.f, Kind::Opaque},
        {0.f, 1.f, Kind::Mixed},
        {1.f, 13.f / 16.f, Kind::White},  // Mirrored coordinates.
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.Within({k.u0, 0.f}, {k.u1, 1.f}), k.kind) << k.u0 << " to " << k.u1;
    EXPECT_EQ(TextureCoverage().Within({0.f, 0.f}, {1.f, 1.f}), Kind::Mixed)
        << "an empty texture promises nothing";
}

TEST(TextureCoverageTest, NeverCallsAPartClearWhiteOrOpaqueThatIsNot) {
    // One visible texel in a clear texture, and one see-through texel in an opaque white one: every
    // part is answered either rightly or as mixed, never wrongly.
    for (const bool clearField : {true, false}) {
        platform::UiTexture t;
        t.width = 23;
        t.height = 9;
        t.texels.assign(static_cast<std::size_t>(t.width * t.height * 4), clearField ? 0 : 255);
        const int sx = 13, sy = 5;
        t.texels[t.indexOf(sx, sy) + 3] = clearField ? 255 : 100;
        const TextureCoverage c(t);
        for (int x0 = 0; x0 < t.width; ++x0)
            for (int x1 = x0 + 1; x1 <= t.width; ++x1)
                for (int y0 = 0; y0 < t.height; y0 += 2) {
                    const int y1 = std::min(t.height, y0 + 3);
                    // Filtering reaches a texel further out on every side.
                    const bool reaches = sx >= x0 - 1 && sx <= x1 && sy >= y0 - 1 && sy <= y1;
                    const Kind k = c.Within({static_cast<float>(x0) / static_cast<float>(t.width),
                                             static_cast<float>(y0) / static_cast<float>(t.height)},
                                            {static_cast<float>(x1) / static_cast<float>(t.width),
                                             static_cast<float>(y1) / static_cast<float>(t.height)});
                    if (reaches)
                        EXPECT_EQ(k, Kind::Mixed) << x0 << "-" << x1 << ", " << y0 << "-" << y1;
                    else
                        EXPECT_TRUE(k == (clearField ? Kind::Clear : Kind::White) || k == Kind::Mixed);
                }
    }
}

}  // namespace

namespace {

TEST(TextureCoverageTest, AOneChannelTextureAnswersLikeItsWhiteRgbaTwin) {
    // Columns clear, partly covered and fully covered: the one-byte texture reads as white with that
    // alpha, so every part must be answered as for white RGBA with the same alpha.
    const int w = 24, h = 4;
    platform::UiTexture one, four;
    one.format = platform::UiTexture::Format::Coverage;
    for (platform::UiTexture* t : {&one, &four}) {
        t->width = w;
        t->height = h;
        t->texels.assign(static_cast<std::size_t>(w * h * t->bytesPerTexel()), 255);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint8_t>(x < 8 ? 0 : x < 16 ? 128 : 255);
            one.texels[one.indexOf(x, y)] = a;
            four.texels[four.indexOf(x, y) + 3] = a;
        }
    const TextureCoverage c1(one), c4(four);
    std::set<Kind> seen;
    for (int x0 = 0; x0 < w; ++x0)
        for (int x1 = x0 + 1; x1 <= w; ++x1) {
            const engine::Vec2 uv0{static_cast<float>(x0) / w, 0.f}, uv1{static_cast<float>(x1) / w, 1.f};
            EXPECT_EQ(c1.Within(uv0, uv1), c4.Within(uv0, uv1)) << x0 << " to " << x1;
            seen.insert(c1.Within(uv0, uv1));
        }
    EXPECT_EQ(seen, (std::set<Kind>{Kind::Clear, Kind::White, Kind::Mixed}));
}

}  // namespace
