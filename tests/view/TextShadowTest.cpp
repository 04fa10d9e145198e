/*
 * Builds a title through the widget helper, finds the shadow texts that come with it under the
 * same canvas, and checks their order, colour and offset. It then changes the title step by step
 * and compares the same shadow objects after each engine step, since that is when they catch up
 * with the title.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/UiWidgets.h"
#include "view/TextShadow.h"

namespace snowbridge::testing {
namespace {

using TextShadowTest = engine::testing::EngineTest;

TEST_F(TextShadowTest, ATitlesShadowsDrawBehindItAndFollowItsWordsAndVisibility) {
    engine::GameObject& canvas = widgets::Canvas(scene(), "Canvas", 0, false);
    engine::Text& title =
        widgets::Title(canvas, "Title", {0.5f, 1.f}, {600.f, 120.f}, {0.f, -100.f}, "", 80.f);
    engine.Step();
    // Later graphics draw over earlier ones, so the title has to be last for its shadows to lie
    // behind it.
    const std::vector<engine::Graphic*> drawn = canvas.GetComponent<engine::Canvas>()->GraphicsInOrder();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), &title);
    std::vector<engine::Text*> shadows;
    for (TextShadow* s : canvas.GetComponentsInChildren<TextShadow>())
        shadows.push_back(s->GetComponent<engine::Text>());
    // Without this, the loops below would pass with no shadow checked.
    ASSERT_FALSE(shadows.empty());
    const engine::Vec2 at = title.GetComponent<engine::RectTransform>()->rect().center();
    for (const engine::Text* s : shadows) {
        // Darker than the white title, see-through, and a little off it.
        EXPECT_LT(s->color.r, 0.5f);
        EXPECT_LT(s->color.a, 1.f);
        const engine::Vec2 offset = s->GetComponent<engine::RectTransform>()->rect().center() - at;
        EXPECT_GT(glm::length(offset), 1.f);
        // The limit scales with the font: at size 80 a shadow may lie up to 12 units from the
        // title.
        EXPECT_LT(glm::length(offset), 0.15f * title.fontSize);
    }

    struct Step {
        const char* text;
        float fontSize;
        bool titleShown;
    };
    // The third step changes visibility alone, so hiding is tested apart from new words. The last
    // brings the title back with different text, which the shadows must show along with being
    // enabled again.
    const Step steps[] = {
        {"关卡 1", 80.f, true}, {"关卡 12", 96.f, true}, {"关卡 12", 96.f, false}, {"关卡 3", 96.f, true}};
    for (const Step& step : steps) {
        title.text = step.text;
        title.fontSize = step.fontSize;
        title.gameObject().SetActive(step.titleShown);
        engine.Step();
        for (const engine::Text* s : shadows) {
            EXPECT_EQ(s->text, step.text);
            EXPECT_FLOAT_EQ(s->fontSize, step.fontSize);
            EXPECT_EQ(s->enabled(), step.titleShown) << step.text;
        }
    }
}

}  // namespace
}  // namespace snowbridge::testing
