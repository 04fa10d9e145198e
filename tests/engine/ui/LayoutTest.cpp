/*
 * Checks the steps that turn anchors into pixels: the scaler picks a scale from the screen size,
 * the canvas rect is the screen divided by that scale, and an element's rect follows from its
 * parent's. The fixture's screen is scaled by 0.5, so one unit is half a pixel. Rects are read
 * straight after a change, with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace engine::testing {
namespace {

struct ScaleCase {
    Vec2 screen;
    // 0 follows the width, 1 the height.
    float match;
    float expected;
};

// Against 1080 x 1920, a 540 x 1170 screen gives 0.5 by width and 0.609 by height. An even blend
// is their geometric mean, sqrt(0.5 x 0.609) = 0.552, not the plain average of 0.555.
TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
    const ScaleCase cases[] = {
        {{1080.f, 1920.f}, 0.f, 1.f},
        {{540.f, 1170.f}, 0.f, 0.5f},
        {{540.f, 1170.f}, 1.f, 1170.f / 1920.f},
        {{540.f, 1170.f}, 0.5f, std::sqrt(0.5f * 1170.f / 1920.f)},
        {{2160.f, 1920.f}, 1.f, 1.f},
        {{540.f, 1170.f}, 3.f, 1170.f / 1920.f},  // Clamped to height.
    };
    CanvasScaler scaler;
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasCoversTheScreenInReferenceUnits) {
    // The height is 1170 / 0.5 = 2340 rather than the reference 1920, since the scale follows the
    // width alone.
    const UiRect r = canvasObject.GetComponent<Canvas>()->rect();
    EXPECT_FLOAT_EQ(r.max.x, 1080.f);
    EXPECT_FLOAT_EQ(r.max.y, 2340.f);
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    // Top-right corner, pivot in its own corner, 40 units in from both edges.
    GameObject& badge = Element(canvasObject, "Badge", {1.f, 1.f}, {200.f, 100.f}, {-40.f, -40.f});
    badge.GetComponent<RectTransform>()->pivot = {1.f, 1.f};
    const UiRect r = badge.GetComponent<RectTransform>()->rect();
    // The pivot lands on the canvas corner (1080, 2340) less 40 each way; y grows upwards.
    EXPECT_FLOAT_EQ(r.max.x, 1040.f);
    EXPECT_FLOAT_EQ(r.max.y, 2300.f);
    EXPECT_FLOAT_EQ(r.min.x, 840.f);
    EXPECT_FLOAT_EQ(r.min.y, 2200.f);
    // Half of that on the screen.
    const UiRect s = badge.GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(s.min.x, 420.f);
    EXPECT_FLOAT_EQ(s.max.y, 1150.f);
}

TEST_F(LayoutTest, StretchedChildrenFollowTheirParent) {
    GameObject& panel = Element(canvasObject, "Panel", {0.5f, 0.f}, {600.f, 400.f}, {0.f, 300.f});
    GameObject& fill = Element(panel, "Fill", {0.f, 0.f}, {0.f, 0.f});
    fill.GetComponent<RectTransform>()->Stretch(10.f);
    const UiRect p = panel.GetComponent<RectTransform>()->rect();
    // The panel's middle is at (540, 300), so it spans 240 to 840 and 100 to 500; the fill lies 10
    // inside that.
    EXPECT_FLOAT_EQ(p.min.x, 240.f);
    EXPECT_FLOAT_EQ(p.min.y, 100.f);
    const UiRect f = fill.GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(f.min.x, 250.f);
    EXPECT_FLOAT_EQ(f.max.x, 830.f);
    EXPECT_FLOAT_EQ(f.min.y, 110.f);
    EXPECT_FLOAT_EQ(f.max.y, 490.f);
}

TEST_F(LayoutTest, HorizontalFillCutsTheImageFromTheLeft) {
    Image img;
    img.fillMethod = FillMethod::Horizontal;
    img.fillAmount = 0.25f;
    const UiRect part = img.FilledPart({{100.f, 0.f}, {500.f, 50.f}});
    // 100 + 0.25 x 400 = 200.
    EXPECT_FLOAT_EQ(part.max.x, 200.f);
    EXPECT_FLOAT_EQ(part.max.y, 50.f);
    // Amounts above 1 are clamped, so the cut stays within the right edge.
    img.fillAmount = 2.f;
    EXPECT_FLOAT_EQ(img.FilledPart({{100.f, 0.f}, {500.f, 50.f}}).max.x, 500.f);
}

}  // namespace
}  // namespace engine::testing
