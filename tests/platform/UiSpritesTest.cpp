#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/UiBuilder.h"
#include "platform/UiSprites.h"
#include "support/EngineFixture.h"
#include "ui/UiWidgets.h"

namespace snowbridge::testing {
namespace {

using engine::UiRect;
using engine::Vec2;
using platform::UiQuad;

using UiSpritesTest = engine::testing::EngineTest;

std::vector<UiQuad> Draw(platform::UiSprites& sprites, const std::string& name, UiRect whole, UiRect shown) {
    std::vector<UiQuad> out;
    EXPECT_TRUE(sprites.Append(name, whole, shown, engine::Vec4{1.f}, out)) << name;
    return out;
}

int AlphaAt(const platform::UiTexture& t, Vec2 uv) {
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(t.width)), 0, t.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(t.height)), 0, t.height - 1);
    return t.alphaAt(x, y);
}

TEST_F(UiSpritesTest, SlicedSpritesTileTheirRectangleWithUnstretchedCorners) {
    struct Case {
        const char* sprite;
        Vec2 size;
        int quads;     // A pill's middle row (or column) has no height.
        float corner;  // Pixels.
    };
    const Case cases[] = {
        {"rounded", {400.f, 120.f}, 9, 36.f}, {"rounded", {90.f, 700.f}, 9, 27.f},
        {"rounded", {20.f, 20.f}, 9, 6.f},    {"pill", {300.f, 80.f}, 6, 40.f},
        {"pill", {60.f, 60.f}, 4, 30.f},      {"shadow", {500.f, 200.f}, 6, 100.f},
    };
    platform::UiSprites sprites;
    for (const Case& c : cases) {
        const UiRect rect{{30.f, 50.f}, Vec2{30.f, 50.f} + c.size};
        const std::vector<UiQuad> quads = Draw(sprites, c.sprite, rect, rect);
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(c.quads)) << c.sprite << " " << c.size.x;
        float area = 0.f;
        for (const UiQuad& q : quads) {
            EXPECT_EQ(q.texture, quads[0].texture);
            EXPECT_GE(q.min.x, rect.min.x);
            EXPECT_GE(q.min.y, rect.min.y);
            EXPECT_LE(q.max.x, rect.max.x);
            EXPECT_LE(q.max.y, rect.max.y);
            area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
        }
        // Inside the rectangle and as much area as it has: the quads tile it without gaps or overlaps.
        EXPECT_NEAR(area, c.size.x * c.size.y, 0.01f) << c.sprite;
        // The first quad is the bottom-left corner: square, and showing the texture's whole corner.
        const UiQuad& corner = quads[0];
        EXPECT_FLOAT_EQ(corner.max.x - corner.min.x, c.corner) << c.sprite;
        EXPECT_FLOAT_EQ(corner.max.y - corner.min.y, c.corner) << c.sprite;
        EXPECT_EQ(corner.uv0, Vec2(0.f, 1.f));
        const platform::UiTexture& t = *corner.texture;
        EXPECT_FLOAT_EQ(corner.uv1.x, 1.f - corner.uv1.y);
        // Clear at the very corner, solid inside the flat middle.
        EXPECT_EQ(AlphaAt(t, {0.f, 1.f}), 0) << c.sprite;
        EXPECT_EQ(AlphaAt(t, {0.5f, 0.5f}), 255) << c.sprite;
        // A texture fine enough for the corner's size on screen, but not wastefully so.
        const float texels = corner.uv1.x * static_cast<float>(t.width);
        EXPECT_GE(texels, std::min(c.corner, 128.f)) << c.sprite;
        EXPECT_LT(texels, std::max(2.f * c.corner, 8.f)) << c.sprite;
    }
}

TEST_F(UiSpritesTest, WholeSpritesHaveTheirShapeInAlpha) {
    struct Case {
        const char* sprite;
        Vec2 uv;
        int minAlpha, maxAlpha;
    };
    const Case cases[] = {
        {"circle", {0.f, 0.f}, 0, 0},          {"circle", {1.f, 1.f}, 0, 0},
        {"circle", {0.5f, 0.5f}, 255, 255},    {"circle", {0.5f, 0.02f}, 255, 255},
        {"circle", {0.5f, 0.f}, 60, 200},      {"ring", {0.5f, 0.5f}, 0, 0},
        {"ring", {0.5f, 0.05f}, 255, 255},     {"ring", {0.f, 0.f}, 0, 0},
        {"fade", {0.5f, 0.f}, 240, 255},       {"fade", {0.5f, 0.99f}, 0, 15},
        {"gradient", {0.5f, 0.99f}, 255, 255},
    };
    platform::UiSprites sprites;
    const UiRect rect{{0.f, 0.f}, {100.f, 100.f}};
    for (const Case& c : cases) {
        const std::vector<UiQuad> quads = Draw(sprites, c.sprite, rect, rect);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].min, rect.min);
        EXPECT_EQ(quads[0].max, rect.max);
        const int a = AlphaAt(*quads[0].texture, c.uv);
        EXPECT_GE(a, c.minAlpha) << c.sprite << " at " << c.uv.x << "," << c.uv.y;
        EXPECT_LE(a, c.maxAlpha) << c.sprite << " at " << c.uv.x << "," << c.uv.y;
    }
    // The edge stays soft at any size: a big disc comes from a bigger texture.
    const auto small = Draw(sprites, "circle", {{0.f, 0.f}, {40.f, 40.f}}, {{0.f, 0.f}, {40.f, 40.f}});
    const auto big = Draw(sprites, "circle", {{0.f, 0.f}, {300.f, 300.f}}, {{0.f, 0.f}, {300.f, 300.f}});
    EXPECT_GE(big[0].texture->width, 300);
    EXPECT_LT(small[0].texture->width, 80);
}

TEST_F(UiSpritesTest, OnlyTheGradientIsShadedTheRestIsWhiteForTheTint) {
    // Whatever way a sprite keeps its texels, what it shows is read back the same: white where the
    // image's colour should show as it is, and the gradient darker at the bottom than at the top.
    platform::UiSprites sprites;
    const UiRect rect{{0.f, 0.f}, {100.f, 100.f}};
    for (const char* name : {"rounded", "pill", "shadow", "circle", "ring", "gradient", "fade"}) {
        const std::vector<UiQuad> quads = Draw(sprites, name, rect, rect);
        ASSERT_FALSE(quads.empty()) << name;
        const platform::UiTexture& t = *quads[0].texture;
        int darkest = 255, lightest = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const auto texel = t.rgbaAt(x, y);
                EXPECT_TRUE(texel[0] == texel[1] && texel[1] == texel[2]) << name << " is grey";
                darkest = std::min<int>(darkest, texel[0]);
                lightest = std::max<int>(lightest, texel[0]);
            }
        EXPECT_EQ(lightest, 255) << name;
        if (std::string(name) == "gradient")
            EXPECT_NEAR(darkest, 0.8 * 255, 4) << "the gradient's bottom";
        else
            EXPECT_EQ(darkest, 255) << name << " is white throughout";
    }
}

TEST_F(UiSpritesTest, TheShownPartCutsQuadsAndTheirTextureCoordinates) {
    platform::UiSprites sprites;
    const UiRect rect{{0.f, 0.f}, {200.f, 100.f}};
    // The left half of a disc: the left half of its texture.
    const auto half = Draw(sprites, "circle", rect, {{0.f, 0.f}, {100.f, 100.f}});
    ASSERT_EQ(half.size(), 1u);
    EXPECT_FLOAT_EQ(half[0].max.x, 100.f);
    EXPECT_FLOAT_EQ(half[0].uv0.x, 0.f);
    EXPECT_FLOAT_EQ(half[0].uv1.x, 0.5f);
    EXPECT_FLOAT_EQ(half[0].uv1.y, 0.f);

    // The bottom fifth of a rounded bar: its bottom corners and edge, cut through the middle rows.
    const auto bottom = Draw(sprites, "rounded", rect, {{0.f, 0.f}, {200.f, 20.f}});
    ASSERT_EQ(bottom.size(), 3u);
    const UiQuad& corner = bottom[0];
    EXPECT_FLOAT_EQ(corner.max.y, 20.f);
    // 20 of the corner's 30 pixels, so two thirds of the way up its texels.
    const float edge = 1.f - Draw(sprites, "rounded", rect, rect)[0].uv1.y;
    EXPECT_NEAR(corner.uv1.y, 1.f - edge * 2.f / 3.f, 1e-5f);
    EXPECT_TRUE(Draw(sprites, "rounded", rect, {{300.f, 0.f}, {400.f, 100.f}}).empty());
}

TEST_F(UiSpritesTest, ImagesDrawTheirSpriteAndUnknownNamesFallBackToAPlainRectangle) {
    engine::GameObject& canvas = widgets::Canvas(scene(), "Canvas", 0, false);
    auto& rounded = widgets::Element(canvas, "Rounded", {0.f, 0.f}, {400.f, 200.f}, {400.f, 400.f})
                        .AddComponent<engine::Image>();
    rounded.sprite = "rounded";
    rounded.fillMethod = engine::FillMethod::Horizontal;
    rounded.fillAmount = 0.5f;
    auto& odd = widgets::Element(canvas, "Odd", {0.f, 0.f}, {100.f, 60.f}, {100.f, 100.f})
                    .AddComponent<engine::Image>();
    odd.sprite = "sparkle";
    odd.color = {0.2f, 0.4f, 0.6f, 1.f};

    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(list);
    builder.Build(list);
    // Half of a 200 x 100 pixel bar (the canvas is at half scale): the left and middle columns.
    ASSERT_EQ(list.quads.size(), 7u);
    const UiRect whole = rounded.GetComponent<engine::RectTransform>()->screenRect();
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(list.quads[i].texture, nullptr);
        EXPECT_LE(list.quads[i].max.x, whole.min.x + 100.f);
    }
    // The middle column ends at the cut, halfway across its texels.
    EXPECT_FLOAT_EQ(list.quads[5].max.x, whole.min.x + 100.f);
    EXPECT_FLOAT_EQ(list.quads[5].uv1.x, 0.5f);

    const UiQuad& plain = list.quads[6];
    EXPECT_EQ(plain.texture, nullptr);
    EXPECT_EQ(plain.color, odd.color);
    const UiRect oddRect = odd.GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(plain.min, oddRect.min);
    EXPECT_EQ(plain.max, oddRect.max);
    int mentions = 0;
    for (const auto& e : engine.log().entries())
        mentions += e.text.find("sparkle") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
}  // namespace snowbridge::testing
