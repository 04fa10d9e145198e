/*
 * Checks how a group's alpha reaches the colour a graphic is drawn with, and how a fade tween
 * drives that alpha until it completes or its group is destroyed.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::testing {
namespace {

using CanvasGroupTest = UiTest;

TEST_F(CanvasGroupTest, AlphasOfNestedGroupsMultiplyUpToOneThatIgnoresItsParents) {
    GameObject& outer = Element(canvasObject, "Outer", {0.5f, 0.5f}, {10.f, 10.f});
    outer.AddComponent<CanvasGroup>().groupAlpha = 0.5f;
    GameObject& inner = Element(outer, "Inner", {0.5f, 0.5f}, {10.f, 10.f});
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.groupAlpha = 0.5f;
    auto& img = inner.AddComponent<Image>();
    img.color.a = 0.8f;
    // 0.5 outer x 0.5 inner x the image's own 0.8 gives 0.2; leaving out the outer group gives
    // 0.4.
    EXPECT_FLOAT_EQ(img.drawColor().a, 0.2f);
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img.drawColor().a, 0.4f);
}

TEST_F(CanvasGroupTest, AFadeDrivesTheGroupAndDiesWithIt) {
    GameObject& o = Element(canvasObject, "Overlay", {0.5f, 0.5f}, {10.f, 10.f});
    auto& group = o.AddComponent<CanvasGroup>();
    group.groupAlpha = 0.f;
    Tween t = Tweens::DOFade(group, 1.f, 0.3f).SetEase(Ease::Linear);
    // Nine frames are 0.15 s, half of the fade, and the linear ease makes that alpha 0.5.
    engine.RunFrames(9);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    engine.RunFrames(9);
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
    EXPECT_FALSE(t.active());

    Tween again = Tweens::DOFade(group, 0.f, 1.f);
    engine.Step();
    // One frame into a fade of 1 s, so only the loss of the group can end it.
    DestroyImmediate(o);
    engine.Step();
    EXPECT_FALSE(again.active());
}

}  // namespace
}  // namespace engine::testing
