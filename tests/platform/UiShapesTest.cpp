// Textures the UI pass draws without reading them: a ramp (one texel wide or high) as vertex colours, a
// disc or a ring as the shape itself. Each has to look the same as the texture it stands for, which
// the textured path draws: the two pictures are compared over the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/UiDraw.h"
#include "platform/UiSprites.h"
#include "platform/Window.h"
#include "support/GameFixture.h"
#include "support/GlContext.h"

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int kSize = 128;

class UiShapesTest : public snowbridge::testing::HiddenGlTest<kSize, kSize> {
  protected:
    static platform::Screenshot Draw(const platform::UiDrawList& list) {
        engine::Engine engine{engine::testing::QuietConfig()};
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->Render(engine, w, h, &list);
        return platform::Screenshot::Capture(w, h);
    }
};

// A ramp of `texels` steps along one axis, `copies` texels wide across it: texel k runs from `from`
// to `to` in its own, uneven way so a band that skips a texel would show.
std::shared_ptr<platform::UiTexture> Ramp(int texels, int copies, bool across, Vec4 from, Vec4 to) {
    auto t = std::make_shared<platform::UiTexture>();
    t->width = across ? texels : copies;
    t->height = across ? copies : texels;
    t->texels.resize(static_cast<std::size_t>(t->width * t->height * 4));
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const int k = across ? x : y;
            const float f = static_cast<float>(k * k) / static_cast<float>((texels - 1) * (texels - 1));
            const Vec4 c = glm::mix(from, to, f);
            for (int i = 0; i < 4; ++i)
                t->texels[static_cast<std::size_t>((y * t->width + x) * 4 + i)] =
                    static_cast<std::uint8_t>(std::lround(c[i] * 255.f));
        }
    t->version = 1;
    return t;
}

int MostApart(const platform::Screenshot& a, const platform::Screenshot& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

TEST_F(UiShapesTest, ARampLooksAsItsTextureWould) {
    struct Case {
        const char* what;
        int texels;
        bool across;
        Vec2 uv0, uv1;
        Vec4 tint;
    };
    const Case cases[] = {
        {"down the quad, the whole texture", 16, false, {0.f, 1.f}, {1.f, 0.f}, Vec4(1.f)},
        {"across the quad", 16, true, {0.f, 1.f}, {1.f, 0.f}, Vec4(1.f)},
        {"a part of it, upside down, tinted", 64, false, {0.f, 0.2f}, {1.f, 0.7f}, {0.4f, 0.9f, 1.f, 0.8f}},
        {"a two-texel ramp stretched far", 2, false, {0.f, 1.f}, {1.f, 0.f}, Vec4(1.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec4 from{0.9f, 0.2f, 0.1f, 1.f}, to{0.1f, 0.3f, 0.9f, 0.1f};
        platform::UiDrawList ramp, textured;
        // Over a coloured backdrop, so blending shows too.
        platform::UiQuad back;
        back.min = Vec2(0.f);
        back.max = Vec2(static_cast<float>(kSize));
        back.color = {0.2f, 0.8f, 0.3f, 1.f};
        platform::UiQuad q;
        q.min = Vec2(8.f, 4.f);
        q.max = Vec2(120.f, 124.f);
        q.uv0 = c.uv0;
        q.uv1 = c.uv1;
        q.color = c.tint;
        ramp.quads = {back, q};
        ramp.quads[1].texture = Ramp(c.texels, 1, c.across, from, to);
        textured.quads = {back, q};
        textured.quads[1].texture = Ramp(c.texels, 2, c.across, from, to);
        const platform::Screenshot a = Draw(ramp), b = Draw(textured);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        // Bands blend linearly between the texel middles they pass; a texture does the same per pixel.
        EXPECT_LE(MostApart(a, b), 3);
        // And the ramp is there at all: its ends differ.
        EXPECT_GT(MostApart(a, Draw({{back}})), 60);
    }
}

TEST_F(UiShapesTest, AStraightRampGoesOutAsOneBand) {
    // The header's shade is a straight ramp of 64 texels; 64 thin bands would be filled far slower.
    platform::UiDrawList list;
    platform::UiQuad q;
    q.min = Vec2(0.f);
    q.max = Vec2(static_cast<float>(kSize));
    q.texture = Ramp(64, 1, false, {1.f, 1.f, 1.f, 1.f}, {0.8f, 0.8f, 0.8f, 0.2f});
    auto straight = std::make_shared<platform::UiTexture>(*q.texture);
    for (int k = 0; k < 64; ++k)
        for (int i = 0; i < 4; ++i) {
            const float c =
                i < 3 ? 1.f - 0.2f * static_cast<float>(k) / 63.f : 1.f - 0.8f * static_cast<float>(k) / 63.f;
            straight->texels[static_cast<std::size_t>(k * 4 + i)] =
                static_cast<std::uint8_t>(std::lround(c * 255.f));
        }
    q.texture = straight;
    list.quads = {q};
    Draw(list);
    // The half texel at either end holds its colour, as a texture's edge does: three bands in all.
    EXPECT_LE(renderer_->lastFrame().triangles, 6);
}

TEST_F(UiShapesTest, DiscsAndRingsLookAsTheirTexturesWould) {
    struct Case {
        const char* sprite;
        float size;
        Vec4 color;
    };
    const Case cases[] = {
        {"circle", 100.f, {1.f, 1.f, 1.f, 0.8f}}, {"ring", 110.f, {0.2f, 0.3f, 0.9f, 1.f}},
        {"circle", 30.f, {1.f, 0.4f, 0.3f, 1.f}}, {"ring", 24.f, {1.f, 1.f, 1.f, 0.7f}},
        {"circle", 9.f, {0.f, 0.f, 0.f, 0.5f}},
    };
    platform::UiSprites sprites;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(static_cast<int>(c.size)));
        platform::UiQuad back;
        back.min = Vec2(0.f);
        back.max = Vec2(static_cast<float>(kSize));
        back.color = {0.9f, 0.8f, 0.3f, 1.f};
        platform::UiDrawList shape{{back}};
        const Vec2 at(static_cast<float>(kSize) * 0.5f - c.size * 0.5f + 0.3f);
        ASSERT_TRUE(
            sprites.Append(c.sprite, {at, at + Vec2(c.size)}, {Vec2(0.f), Vec2(1e4f)}, c.color, shape.quads));
        ASSERT_EQ(shape.quads.size(), 2u);
        ASSERT_GE(shape.quads[1].texture->roundHole, 0.f);
        platform::UiDrawList textured = shape;
        auto plain = std::make_shared<platform::UiTexture>(*shape.quads[1].texture);
        plain->roundHole = -1.f;
        textured.quads[1].texture = plain;
        const platform::Screenshot a = Draw(shape), b = Draw(textured);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        // Edge pixels differ by where the rim's straight steps fall; the inside and the amount of colour
        // laid down are the same.
        long total = 0;
        int apart = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i) {
            total += a.rgba[i] - b.rgba[i];
            apart += std::abs(a.rgba[i] - b.rgba[i]) > 40 ? 1 : 0;
        }
        const float perimeter = 3.1416f * c.size;
        EXPECT_LT(std::abs(total), static_cast<long>(perimeter * 40.f));
        EXPECT_LT(static_cast<float>(apart), perimeter * 0.3f);
        // And the shape is there at all.
        EXPECT_GT(MostApart(a, Draw({{back}})), 60);
    }
}

}  // namespace
