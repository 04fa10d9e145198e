// Fonts, the glyph atlas and the layout of texts, without a GL context.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "platform/FontLibrary.h"
#include "platform/GlyphAtlas.h"
#include "platform/TextLayout.h"
#include "platform/UiBuilder.h"
#include "support/EngineFixture.h"
#include "ui/UiWidgets.h"

namespace {

using engine::TextAnchor;
using engine::Vec2;

// Loading fonts is slow; one set serves every test that only reads.
platform::TextLayout& Shared() {
    // Built on the first call and kept until the process ends, so what one test adds to the atlas
    // is still there for the next. Tests that need a fresh atlas or other fonts make their own.
    static platform::TextLayout layout;
    return layout;
}

TEST(FontLibraryTest, EachCharacterTakesTheFirstFontThatHasIt) {
    const platform::FontLibrary& fonts = Shared().fonts();
    ASSERT_EQ(fonts.faceCount(), 2);
    struct Case {
        char32_t cp;
        const char* family;
    };
    // Latin, Cyrillic and Vietnamese letters are in the first font; the Chinese, Japanese and
    // Korean ones are found only in the second.
    for (const Case& c : {Case{U'A', "DejaVu Sans"}, Case{U'Ж', "DejaVu Sans"}, Case{U'ữ', "DejaVu Sans"},
                          Case{U'关', "WenQuanYi Micro Hei"}, Case{U'あ', "WenQuanYi Micro Hei"},
                          Case{U'한', "WenQuanYi Micro Hei"}}) {
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        const int face = fonts.FaceFor(c.cp);
        ASSERT_GE(face, 0);
        EXPECT_EQ(fonts.familyOf(face), c.family);
    }
    // The last private use code point, which neither font has: the answer is -1, so a caller must
    // check before using it as an index.
    EXPECT_EQ(fonts.FaceFor(U'\U0010FFFD'), -1);
}

TEST(FontLibraryTest, AFamilyThatIsNotInstalledIsLeftOut) {
    const platform::FontLibrary fonts({"No Such Family Anywhere", "DejaVu Sans"});
    // The faces are numbered without gaps: DejaVu Sans was asked for second and is face 0.
    ASSERT_EQ(fonts.faceCount(), 1);
    EXPECT_EQ(fonts.familyOf(0), "DejaVu Sans");
    EXPECT_EQ(fonts.FaceFor(U'关'), -1);
}

TEST(TextLayoutTest, TheAdvanceGrowsWithEveryCharacterAndWithTheSize) {
    platform::TextLayout& layout = Shared();
    // Carried from one text to the next. "Go " has to be wider than "Go", so a space at the end
    // counts in the width.
    float last = 0.f;
    for (const char* s : {"G", "Go", "Go ", "Go f", "Go fa", "Go fast"}) {
        SCOPED_TRACE(s);
        const platform::TextBlock b = layout.Layout(s, 32);
        EXPECT_GT(b.width(), last);
        last = b.width();
        for (std::size_t i = 1; i < b.glyphs.size(); ++i) EXPECT_GT(b.glyphs[i].min.x, b.glyphs[i - 1].min.x);
    }
    // The space moves the pen but draws nothing.
    EXPECT_EQ(layout.Layout("Go fast", 32).glyphs.size(), 6u);
    const float small = layout.Layout("Go fast", 16).width(), big = layout.Layout("Go fast", 64).width();
    // Four times the size gives four times the width, give or take a tenth, as advances need not
    // scale exactly.
    EXPECT_NEAR(big / small, 4.f, 0.4f);
    // A capital stands on the baseline, about 0.73 em tall.
    const platform::TextBlock h = layout.Layout("H", 100);
    ASSERT_EQ(h.glyphs.size(), 1u);
    EXPECT_NEAR(h.glyphs[0].min.y, 0.f, 1.f);
    EXPECT_NEAR(h.glyphs[0].max.y, 73.f, 3.f);
}

TEST(TextLayoutTest, AChineseCharacterComesFromTheFallbackFont) {
    platform::TextLayout& layout = Shared();
    const platform::TextBlock b = layout.Layout("关卡 1", 40);
    // Four characters but three glyphs, as the space has none; glyph 2 is therefore the "1". It
    // comes from the first font again, so the font is chosen for each character and not for the
    // whole text.
    ASSERT_EQ(b.glyphs.size(), 3u);
    EXPECT_EQ(b.glyphs[0].codepoint, U'关');
    EXPECT_EQ(layout.fonts().familyOf(b.glyphs[0].face), "WenQuanYi Micro Hei");
    EXPECT_EQ(layout.fonts().familyOf(b.glyphs[2].face), "DejaVu Sans");
    // A square-ish ideograph nearly an em wide.
    const Vec2 size = b.glyphs[0].max - b.glyphs[0].min;
    // 28 of 40 pixels is 0.7 of an em.
    EXPECT_GT(size.x, 28.f);
    EXPECT_GT(size.y, 28.f);
}

// A broken sequence becomes one U+FFFD however many bytes it has, and a byte that cannot continue
// it is read again as the start of the next character: E5 followed by "A" gives U+FFFD and then
// "A".
TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Two of the literals are split in the middle because a hex escape takes in all the hex digits
    // after it: "\xFFb" would be a single escape.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xD0\x96", U"Ж"},
        {"\xE5\x85\xB3", U"关"},
        {"\xF0\x9F\x8F\x82", U"\U0001F3C2"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE5\x85", U"\uFFFD"},  // Cut off at the end.
        {"\xE5"
         "A",
         U"\uFFFDA"},                 // Cut off by a new character.
        {"\xC0\xAF", U"\uFFFD"},      // Overlong slash.
        {"\xED\xA0\x80", U"\uFFFD"},  // A surrogate.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(platform::TextLayout::DecodeUtf8(c.in), c.out);
    }
}

TEST(TextLayoutTest, TheBlockSitsInItsRectangleByItsAnchor) {
    platform::TextLayout& layout = Shared();
    // 400 by 200 with its middle at (300, 300), which is where both 300s below come from. y grows
    // upwards, so the upper row is at max.y.
    const engine::UiRect rect{{100.f, 200.f}, {500.f, 400.f}};
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower.
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
                          {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        std::vector<platform::UiQuad> quads;
        layout.AppendQuads("Mm", 40, c.anchor, rect, {1.f, 0.f, 0.f, 1.f}, quads);
        ASSERT_EQ(quads.size(), 2u);
        // The quads come in the order of the text, so the first gives the left edge and the second
        // the right. The letters differ in height, so top and bottom need both.
        const float left = quads[0].min.x, right = quads[1].max.x;
        const float bottom = std::min(quads[0].min.y, quads[1].min.y),
                    top = std::max(quads[0].max.y, quads[1].max.y);
        EXPECT_GE(left, rect.min.x);
        EXPECT_LE(right, rect.max.x);
        EXPECT_GE(bottom, rect.min.y);
        EXPECT_LE(top, rect.max.y);
        // The few pixels allowed at the sides are for the blank a glyph has beside its ink.
        if (c.column == 0) {
            EXPECT_LT(left - rect.min.x, 8.f);
        }
        if (c.column == 1) {
            EXPECT_NEAR((left + right) * 0.5f, 300.f, 3.f);
        }
        if (c.column == 2) {
            EXPECT_LT(rect.max.x - right, 8.f);
        }
        // More is allowed here than at the sides: a line has room above and below its letters, and
        // the quads cover only the letters.
        if (c.row == 0) {
            EXPECT_LT(rect.max.y - top, 15.f);
        }
        if (c.row == 1) {
            EXPECT_NEAR((bottom + top) * 0.5f, 300.f, 8.f);
        }
        if (c.row == 2) {
            EXPECT_LT(bottom - rect.min.y, 15.f);
        }
        EXPECT_EQ(quads[0].texture, layout.atlas().texture());
        EXPECT_EQ(quads[0].color, engine::Vec4(1.f, 0.f, 0.f, 1.f));
    }
}

TEST(TextLayoutTest, TheCaretStandsAfterTheTextBeforeIt) {
    // Centred "Ab雪" in a wide box: the caret bar (the one untextured quad) moves right character by
    // character, starts at the first glyph's left edge and ends past the last glyph.
    const engine::UiRect box{{0.f, 0.f}, {600.f, 100.f}};
    const std::string text = "Ab雪";
    std::vector<platform::UiQuad> none;
    Shared().AppendQuads(text, 40, TextAnchor::MiddleCenter, box, engine::Vec4(1.f), none);
    // One quad for each character, and no fourth for a caret.
    ASSERT_EQ(none.size(), 3u) << "no caret unless asked";
    float last = -1.f;
    // The caret's place is a byte offset, not a count of characters. "雪" takes three bytes in
    // UTF-8, so after 2 the next boundary is 5, the end of the text.
    for (int byte : {0, 1, 2, 5}) {
        SCOPED_TRACE(byte);
        std::vector<platform::UiQuad> quads;
        Shared().AppendQuads(text, 40, TextAnchor::MiddleCenter, box, engine::Vec4(1.f), quads, byte);
        // The caret is added after the three glyphs, so it is the last quad and the glyphs keep
        // their indexes.
        ASSERT_EQ(quads.size(), 4u);
        const platform::UiQuad& caret = quads.back();
        EXPECT_FALSE(caret.texture);
        EXPECT_GT(caret.min.x, last);
        last = caret.min.x;
        EXPECT_GT(caret.max.y - caret.min.y, 30.f) << "about a line high";
        if (byte == 0) {
            EXPECT_NEAR(caret.min.x, quads[0].min.x, 6.f);
        }
        if (byte == 5) {
            EXPECT_GE(caret.min.x, quads[2].max.x - 2.f);
        }
    }
    // An empty field still shows where typing will go: the middle of its box.
    std::vector<platform::UiQuad> empty;
    // With no glyph to stand beside, the caret is the only quad. It has to cross y = 50, the
    // middle of a box 100 high.
    Shared().AppendQuads("", 40, TextAnchor::MiddleCenter, box, engine::Vec4(1.f), empty, 0);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_NEAR(empty[0].min.x, 300.f, 2.f);
    EXPECT_LT(empty[0].min.y, 50.f);
    EXPECT_GT(empty[0].max.y, 50.f);
}

TEST(GlyphAtlasTest, GlyphsArePackedOnceAndTheAtlasGrowsKeepingWhatItHolds) {
    // Starts with room for a single row of the glyphs below, so that adding more forces it to
    // grow.
    platform::GlyphAtlas atlas(32, 16);
    platform::GlyphBitmap b;
    b.width = 10;
    b.height = 10;
    // One byte of coverage for each of the 10 x 10 texels, all 200, so they can be told from the
    // empty padding.
    b.coverage.assign(100, 200);
    b.advance = 11.f;
    const std::uint64_t v0 = atlas.texture()->version;
    // A copy, looked at again after the atlas has grown. While the width stays the same, growing
    // must not move a glyph, or these coordinates would be stale.
    const platform::AtlasGlyph first = atlas.Add(0, 7, 12, b);
    EXPECT_GT(atlas.texture()->version, v0);
    const std::uint64_t v1 = atlas.texture()->version;
    atlas.Add(0, 7, 12, b);
    // The version stands for the texture's content: it rises when texels are added and has to stay
    // when the glyph is already there.
    EXPECT_EQ(atlas.texture()->version, v1) << "the same glyph again changes nothing";
    EXPECT_EQ(atlas.glyphCount(), 1u);
    EXPECT_EQ(atlas.Find(0, 7, 13), nullptr) << "another size is another glyph";
    // With padding two of these fit in a row of 32, so the nine glyphs need five rows, far more
    // than the 16 texels it began with.
    for (unsigned g = 8; g < 16; ++g) atlas.Add(1, g, 12, b);
    EXPECT_GT(atlas.height(), 16);
    EXPECT_EQ(atlas.width(), 32);
    const platform::UiTexture& t = *atlas.texture();
    ASSERT_EQ(t.format, platform::UiTexture::Format::Coverage);
    ASSERT_EQ(t.texels.size(), static_cast<std::size_t>(t.width * t.height)) << "one byte a texel";
    const auto alphaAt = [&](int x, int y) { return t.alphaAt(x, y); };
    EXPECT_EQ(alphaAt(first.x + 5, first.y + 5), 200) << "the first glyph survives the growth";
    EXPECT_EQ(alphaAt(first.x - 1, first.y), 0) << "padding stays empty";
    const platform::AtlasGlyph* last = atlas.Find(1, 15, 12);
    ASSERT_NE(last, nullptr);
    // Offset 9 is the last texel of a glyph 10 wide and high, so the glyph is there up to its far
    // corner.
    EXPECT_EQ(alphaAt(last->x + 9, last->y + 9), 200);
    const Vec2 uv0 = atlas.Uv0(*last), uv1 = atlas.Uv1(*last);
    EXPECT_GT(uv0.y, uv1.y) << "v runs down the image, the glyph's bottom has the larger v";
    EXPECT_LE(uv0.y, 1.f);
    EXPECT_LE(uv1.x, 1.f);
}

TEST(GlyphAtlasTest, TheAtlasGrowsToLittleMoreThanItHolds) {
    // Rows of small glyphs, then one taller than the atlas has grown to: the texture stays within
    // half again of the rows in use (and a step of rounding), and the tall glyph fits at once.
    platform::GlyphAtlas atlas(64, 16);
    platform::GlyphBitmap small;
    small.width = small.height = 12;
    small.coverage.assign(144, 90);
    int bottom = 0;
    for (unsigned g = 0; g < 200; ++g) {
        const platform::AtlasGlyph& at = atlas.Add(0, g, 12, small);
        // The end of the lowest row so far, with one texel of padding. Glyphs in the same row
        // share it, so it rises only when a new row starts.
        bottom = std::max(bottom, at.y + at.height + 1);
        EXPECT_GE(atlas.height(), bottom);
        // For example, with the rows in use ending at 100 the atlas may be at most 100 * 3 / 2 +
        // 16 = 166 high.
        EXPECT_LE(atlas.height(), bottom * 3 / 2 + 16) << "after glyph " << g;
    }
    EXPECT_EQ(atlas.texture()->texels.capacity(), atlas.texture()->texels.size()) << "no room kept beyond it";
    platform::GlyphBitmap tall;
    tall.width = 8;
    // Twice the present height, so a single ordinary step of half again would not hold it; it has
    // to get its room in one growth, as the count below checks.
    tall.height = 2 * atlas.height();
    tall.coverage.assign(static_cast<std::size_t>(tall.width * tall.height), 255);
    const int grown = atlas.growCount();
    const platform::AtlasGlyph& big = atlas.Add(0, 999, 12, tall);
    EXPECT_EQ(atlas.growCount(), grown + 1);
    EXPECT_GE(atlas.height(), big.y + big.height);
    // The first texel of the tall glyph's last row: its lower end was copied as well.
    EXPECT_EQ(atlas.texture()->alphaAt(big.x, big.y + big.height - 1), 255);
    const platform::AtlasGlyph* first = atlas.Find(0, 0, 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.texture()->alphaAt(first->x, first->y), 90) << "what it held survives";
}

TEST(GlyphAtlasTest, AtTheLargestSideItGrowsWiderInColumnsAndKeepsWhatItHolds) {
    // 10 x 10 glyphs take 12 x 12 with padding: two a row in 32 texels, five rows in 64.
    constexpr int kSide = 64;
    // The third number is the largest side: up to it the atlas first grows taller, then wider.
    platform::GlyphAtlas atlas(32, 16, kSide);
    const auto glyph = [](std::uint8_t value) {
        platform::GlyphBitmap b;
        b.width = b.height = 10;
        b.coverage.assign(100, value);
        return b;
    };
    std::vector<int> widths, heights;
    for (unsigned g = 0; g < 20; ++g) {
        // Each glyph has a value of its own, 10 to 29 here and up to 39 later, so one glyph lying
        // in another's place is found by its texels.
        atlas.Add(0, g, 12, glyph(static_cast<std::uint8_t>(10 + g)));
        widths.push_back(atlas.width());
        heights.push_back(atlas.height());
        EXPECT_LE(atlas.height(), kSide) << "taller than a phone takes, glyph " << g;
    }
    // Five rows of two hold ten glyphs, so index 9 is the last that fits at 32 x 64.
    EXPECT_EQ(widths[9], 32) << "grows taller first";
    EXPECT_EQ(heights[9], kSide);
    // The eleventh glyph finds no room at that size. Doubling the width adds a second column of
    // ten, which is just enough for the twenty of this loop.
    EXPECT_EQ(widths[10], kSide) << "then wider";
    EXPECT_EQ(widths.back(), kSide);
    EXPECT_EQ(atlas.texture()->texels.size(), static_cast<std::size_t>(atlas.width() * atlas.height()));
    // Past the largest side both ways it grows taller again: no glyph is turned away.
    for (unsigned g = 20; g < 30; ++g) atlas.Add(0, g, 12, glyph(static_cast<std::uint8_t>(10 + g)));
    // The sides are full at twenty glyphs, so these ten can only go below: the largest side is a
    // preference in height, not a hard end.
    EXPECT_EQ(atlas.width(), kSide);
    EXPECT_GT(atlas.height(), kSide);
    // Every glyph, from before each growth too, is where the atlas says, whole, apart from the others.
    std::set<std::pair<int, int>> corners;
    for (unsigned g = 0; g < 30; ++g) {
        SCOPED_TRACE(g);
        const platform::AtlasGlyph* at = atlas.Find(0, g, 12);
        ASSERT_NE(at, nullptr);
        // The insert reports false when another glyph already has this corner.
        EXPECT_TRUE(corners.insert({at->x, at->y}).second) << "two glyphs in one place";
        EXPECT_LE(at->x + at->width, atlas.width());
        const std::uint8_t value = static_cast<std::uint8_t>(10 + g);
        EXPECT_EQ(atlas.texture()->alphaAt(at->x, at->y), value);
        EXPECT_EQ(atlas.texture()->alphaAt(at->x + 9, at->y + 9), value);
        const Vec2 uv1 = atlas.Uv1(*at);
        EXPECT_LE(uv1.x, 1.f);
        // The coordinate times the present width gives back the glyph's right edge in texels. One
        // worked out before the atlas grew wider would come to half of it, so coordinates must be
        // asked for after the last glyph is added.
        EXPECT_NEAR(uv1.x * static_cast<float>(atlas.width()), static_cast<float>(at->x + 10), 1e-3f);
    }
}

using TextBuilderTest = engine::testing::EngineTest;

TEST_F(TextBuilderTest, TextsBecomeGlyphQuadsInHierarchyOrderAtTheCanvasScale) {
    // A canvas at half scale: an 80-unit font draws 40 pixels to the em.
    engine::GameObject& canvas = snowbridge::widgets::Canvas(scene(), "C", 0, true);
    engine::GameObject& button = snowbridge::widgets::Element(canvas, "B", {0.5f, 0.5f}, {600.f, 200.f});
    button.AddComponent<engine::Image>().color = {0.f, 0.f, 1.f, 1.f};
    engine::Text& label =
        snowbridge::widgets::Label(button, "T", {0.5f, 0.5f}, {600.f, 200.f}, {0.f, 0.f}, "HH", 80.f);
    label.color = {1.f, 1.f, 0.f, 1.f};
    snowbridge::widgets::Element(canvas, "Cover", {0.5f, 0.5f}, {10.f, 10.f}).AddComponent<engine::Image>();

    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(list);
    // The button's image, two letters and the cover's image: parents come before their children,
    // and siblings in the order they were made.
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_FALSE(list.quads[0].texture);
    EXPECT_FALSE(list.quads[3].texture) << "a later sibling draws over the text";
    for (int i : {1, 2}) {
        const platform::UiQuad& q = list.quads[static_cast<std::size_t>(i)];
        EXPECT_EQ(q.texture, builder.glyphTexture());
        EXPECT_EQ(q.color, engine::Vec4(1.f, 1.f, 0.f, 1.f));
        // 0.73 of the 40 pixel em is about 29 pixels.
        EXPECT_NEAR(q.max.y - q.min.y, 0.73f * 40.f, 2.f);
        EXPECT_GE(q.min.x, list.quads[0].min.x);
        EXPECT_LE(q.max.x, list.quads[0].max.x);
    }
    EXPECT_LT(list.quads[1].max.x, list.quads[2].min.x);

    label.color.a = 0.f;
    builder.Build(list);
    // Only the two images are left. The same list is used again without being cleared here, so
    // Build must start it afresh.
    EXPECT_EQ(list.quads.size(), 2u) << "an invisible text is left out";
}

TEST_F(TextBuilderTest, GlyphsPlacedBeforeTheAtlasGrewPointAtTheirTexels) {
    // Enough big glyphs on the first frame to grow a fresh atlas several times over.
    engine::GameObject& canvas = snowbridge::widgets::Canvas(scene(), "C", 0, false);
    snowbridge::widgets::Label(canvas, "T", {0.5f, 0.5f}, {1000.f, 300.f}, {0.f, 0.f},
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz\n关卡主页", 150.f);
    // A builder of its own starts with a fresh atlas, so the growth happens within this one Build,
    // after the first glyphs have been placed.
    platform::UiBuilder builder;
    platform::UiDrawList first;
    builder.Build(first);
    const platform::UiTexture& atlas = *builder.glyphTexture();
    ASSERT_GT(atlas.height, 128) << "the case needs an atlas that grew";
    ASSERT_FALSE(first.quads.empty());
    // The first glyph's texels are where its quad says: its box holds coverage, and the row of
    // texels just outside its top edge is padding.
    const platform::UiQuad& a = first.quads[0];
    // Back from 0..1 to whole texels. The half rounds to the nearest, as the product may come out
    // just below the whole number and a plain cast would lose a texel.
    const int x0 = static_cast<int>(a.uv0.x * static_cast<float>(atlas.width) + 0.5f);
    const int x1 = static_cast<int>(a.uv1.x * static_cast<float>(atlas.width) + 0.5f);
    // v runs down the image, so the top edge is in uv1 and the bottom edge in uv0.
    const int top = static_cast<int>(a.uv1.y * static_cast<float>(atlas.height) + 0.5f);
    const int bottom = static_cast<int>(a.uv0.y * static_cast<float>(atlas.height) + 0.5f);
    // One texel for each pixel: a coordinate worked out for an earlier, lower atlas would give
    // another height here.
    EXPECT_NEAR(static_cast<float>(bottom - top), a.max.y - a.min.y, 0.5f);
    int covered = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = x0; x < x1; ++x) covered += atlas.alphaAt(x, y) > 128;
    // More than a quarter of the box has to be well covered, which a quad pointing at blank texels
    // would not reach.
    EXPECT_GT(covered, (x1 - x0) * (bottom - top) / 4);
    platform::UiDrawList again;
    builder.Build(again);
    ASSERT_EQ(again.quads.size(), first.quads.size());
    // The second Build finds all its glyphs in the atlas, so nothing grows and the coordinates
    // must be the same as on the first frame.
    EXPECT_EQ(again.quads[0].uv0, a.uv0);
    EXPECT_EQ(again.quads[0].uv1, a.uv1);
}

}  // namespace

namespace {

// A text's own font draws first; what it lacks comes from the defaults.
TEST(TextFontTest, AJapaneseTextIsLaidOutWithTheCjkFace) {
    // Separate from Shared(), whose faces another test counts.
    platform::TextLayout layout;
    const engine::FontPtr cjk = engine::Font::Make("WenQuanYi Micro Hei");
    const engine::FontPtr latin = engine::Font::Make("DejaVu Sans");
    const engine::FontPtr missing = engine::Font::Make("No Such Family Anywhere");
    platform::FontLibrary& fonts = const_cast<platform::FontLibrary&>(layout.fonts());
    const std::string wqy = "WenQuanYi Micro Hei", dejavu = "DejaVu Sans";
    struct Case {
        const char* name;
        std::string text;
        const engine::Font* font;
        std::vector<std::string> faces;  // One per drawn glyph.
    };
    // Spaces have no entry: "スタート A1" is seven characters and six faces. Its "A" comes from the
    // CJK font when that is the text's own, while the "A" of the next row, which has no font,
    // comes from the first default.
    const Case cases[] = {
        {"JapaneseInTheCjkFontLatinToo", "スタート A1", cjk.get(), {wqy, wqy, wqy, wqy, wqy, wqy}},
        {"WithoutAFontLatinFromTheFirstDefault", "スタ A", nullptr, {wqy, wqy, dejavu}},
        {"ALatinFontFallsBackForKana", "Ab中", latin.get(), {dejavu, dejavu, wqy}},
        {"AFamilyNotInstalledDrawsInTheDefaults", "Aあ", missing.get(), {dejavu, wqy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TextBlock block = layout.Layout(c.text, 40, c.font);
        // Stops here if the counts differ, as the loop uses one index for both lists.
        ASSERT_EQ(block.glyphs.size(), c.faces.size());
        for (std::size_t i = 0; i < c.faces.size(); ++i)
            EXPECT_EQ(fonts.familyOf(block.glyphs[i].face), c.faces[i]) << i;
    }
    // The CJK face's own line metrics.
    const platform::TextBlock inCjk = layout.Layout("A", 40, cjk.get());
    // The line's height above the baseline follows the font asked for, even for a letter the
    // default font has too.
    EXPECT_FLOAT_EQ(inCjk.ascender, fonts.Ascender(40, fonts.FaceOfFamily(wqy)));
    EXPECT_EQ(fonts.FaceOfFamily("No Such Family Anywhere"), -1);
    // A family asked for joins no other text's fallback.
    EXPECT_EQ(fonts.FaceOfFamily("DejaVu Sans"), 0);
}

TEST(TextFontTest, ATextTooWideOrTooTallForItsBoxIsDrawnSmallerToFit) {
    platform::TextLayout& layout = Shared();
    const std::string text = "Einstellungen";
    // The boxes are sized from the measured width, so the cases hold whatever the exact widths of
    // the installed font are.
    const float natural = layout.Layout(text, 60).width();
    struct Case {
        const char* name;
        Vec2 box;
        bool shrinks;
    };
    const Case cases[] = {
        {"RoomEnough", {natural + 10.f, 200.f}, false},
        {"HalfAsWide", {natural * 0.5f, 200.f}, true},
        {"TooLow", {natural + 10.f, 30.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::UiRect rect{{100.f, 100.f}, Vec2{100.f} + c.box};
        std::vector<platform::UiQuad> fitted, plain;
        // No caret and no font of its own; the last argument turns the fitting on, and the call
        // after it leaves it off for comparison.
        layout.AppendQuads(text, 60, TextAnchor::MiddleCenter, rect, engine::Vec4(1.f), fitted, -1, nullptr,
                           true);
        layout.AppendQuads(text, 60, TextAnchor::MiddleCenter, rect, engine::Vec4(1.f), plain);
        // The text is drawn smaller, not cut short: it keeps all its glyphs.
        ASSERT_EQ(fitted.size(), plain.size());
        const int size = layout.FitSize(text, 60, c.box);
        EXPECT_EQ(size < 60, c.shrinks) << size;
        // Both start far beyond any box, so the first quad replaces them.
        float left = 1e9f, right = -1e9f;
        for (const platform::UiQuad& q : fitted) {
            left = std::min(left, q.min.x);
            right = std::max(right, q.max.x);
        }
        if (c.shrinks) {
            EXPECT_GE(left, rect.min.x - 1.f);
            EXPECT_LE(right, rect.max.x + 1.f);
            // No smaller than it must be.
            const platform::TextBlock bigger = layout.Layout(text, size + 2);
            // Two sizes up the text must overflow in at least one direction. Without this a size
            // of 1 would pass the checks above.
            EXPECT_TRUE(bigger.width() > c.box.x || bigger.lineHeight() > c.box.y) << size;
        } else {
            // Text that fits is left where it would be without fitting.
            EXPECT_EQ(fitted.front().min.x, plain.front().min.x);
        }
    }
}

}  // namespace
