#include <gtest/gtest.h>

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
    t.rgba.resize(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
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
        {12.f / 16.f, 1.f, Kind::Opaque},   // Filtering reaches into the grey band.
        {9.f / 16.f, 11.f / 16.f, Kind::Opaque},
        {0.f, 1.f, Kind::Mixed},
        {1.f, 13.f / 16.f, Kind::White},     // Mirrored coordinates.
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.Within({k.u0, 0.f}, {k.u1, 1.f}), k.kind) << k.u0 << " to " << k.u1;
    EXPECT_EQ(TextureCoverage().Within({0.f, 0.f}, {1.f, 1.f}), Kind::Mixed) << "an empty texture promises nothing";
}

}  // namespace
