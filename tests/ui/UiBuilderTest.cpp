/*
 * Lays out two canvases and checks the list of quads the builder makes from them: their order,
 * pixel bounds, fill and faded colour.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/UiBuilder.h"
#include "support/EngineFixture.h"
#include "ui/UiWidgets.h"

namespace snowbridge::testing {
namespace {

using UiBuilderTest = engine::testing::EngineTest;

TEST_F(UiBuilderTest, QuadsComeBackToFrontInScreenPixelsWithFillAndFade) {
    // The front canvas is made first, so creation order alone would put its quad before the bar's.
    engine::GameObject& front = widgets::Canvas(scene(), "Front", 10, false);
    engine::GameObject& back = widgets::Canvas(scene(), "Back", 0, true);
    auto& bar = widgets::Element(back, "Bar", {0.5f, 0.5f}, {400.f, 40.f}).AddComponent<engine::Image>();
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    engine::GameObject& overlay = widgets::Panel(front, "Overlay");
    overlay.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 1.f};
    auto& group = overlay.AddComponent<engine::CanvasGroup>();
    group.groupAlpha = 0.f;

    platform::UiDrawList list;
    platform::UiBuilder builder;
    builder.Build(list);
    // The invisible overlay is left out; the half-filled bar is 200 x 20 pixels at half scale.
    ASSERT_EQ(list.quads.size(), 1u);
    // Half of the 200 pixel width is filled: 170 + 100 = 270. A full bar would end at 370.
    EXPECT_FLOAT_EQ(list.quads[0].min.x, 170.f);
    EXPECT_FLOAT_EQ(list.quads[0].max.x, 270.f);
    EXPECT_FLOAT_EQ(list.quads[0].max.y - list.quads[0].min.y, 20.f);

    group.groupAlpha = 0.5f;
    // The same list is built again; two quads, not three, show that the earlier result was
    // replaced.
    builder.Build(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.quads[1].max.y, 1170.f);
}

}  // namespace
}  // namespace snowbridge::testing
