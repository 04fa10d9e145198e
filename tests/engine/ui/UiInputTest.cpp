/*
 * Plays presses through the pointer input and checks which control receives them. Pointer events
 * are handed to the input and acted on in the engine's next step. The press goes to the graphic
 * drawn last at that point: canvases compare by sorting order, and inside one canvas children lie
 * over their parent and later siblings over earlier ones. Groups can take their subtree out of the
 * hit test or disable its controls. Click counters show who got a press and, just as important,
 * who did not.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

using UiInputTest = UiTest;

// The screen centre; buttons anchored at the canvas centre sit under it.
const Vec2 kCentre{270.f, 585.f};

TEST_F(UiInputTest, PressAndReleaseOverAButtonClicksOnceWithPressedFeedback) {
    int clicks = 0;
    Button& b = MakeButton(canvasObject, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    // Press and Release each run a frame, so the state between them can be seen: tinted, but not
    // clicked yet.
    Press(kCentre);
    EXPECT_TRUE(b.pressed());
    EXPECT_LT(b.GetComponent<Image>()->drawColor().r, 1.f);
    EXPECT_EQ(clicks, 0);
    Release(kCentre);
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b.GetComponent<Image>()->drawColor().r, 1.f);
}

TEST_F(UiInputTest, ReleasingAwayFromTheButtonCancelsTheClick) {
    int clicks = 0;
    MakeButton(canvasObject, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    Press(kCentre);
    // The press began on the button, but a click needs the release over it as well.
    engine.input().MouseMove({10.f, 10.f});
    Release({10.f, 10.f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, TapsJustInsideAndOutsideTheEdges) {
    int clicks = 0;
    // 300 x 120 units at the centre: 150 x 60 pixels, from x 195 to 345 and y 555 to 615.
    MakeButton(canvasObject, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    // Up to a pixel inside two opposite corners, then a pixel beyond the left and the top edge.
    Tap({195.5f, 556.f});
    Tap({344.5f, 614.f});
    EXPECT_EQ(clicks, 2);
    Tap({194.f, 585.f});
    Tap({270.f, 616.f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, TheTopMostControlTakesThePress) {
    int under = 0, over = 0, otherCanvas = 0;
    MakeButton(canvasObject, "Under", {0.5f, 0.5f}, {300.f, 120.f}, under);
    Button& top = MakeButton(canvasObject, "Over", {0.5f, 0.5f}, {300.f, 120.f}, over);
    // Both buttons cover the same area and Over was created last, so it is drawn on top.
    Tap(kCentre);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // A canvas drawn later covers both, whatever the creation order.
    GameObject& front = MakeCanvas("Front", 5);
    MakeButton(front, "Front", {0.5f, 0.5f}, {300.f, 120.f}, otherCanvas);
    // A changed order counts from the next press: at -1 this canvas lies behind the first one,
    // which is at 0, and at 1 it lies in front.
    front.GetComponent<Canvas>()->sortingOrder = -1;
    Tap(kCentre);
    EXPECT_EQ(over, 2);
    front.GetComponent<Canvas>()->sortingOrder = 1;
    Tap(kCentre);
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(over, 2);

    // A hidden control is skipped.
    front.SetActive(false);
    top.gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(under, 1);
}

TEST_F(UiInputTest, TheDrawingOrderAcrossNestingDecidesWhoTakesThePress) {
    int parent = 0, child = 0, sibling = 0, nested = 0;
    Button& outer = MakeButton(canvasObject, "Parent", {0.5f, 0.5f}, {300.f, 120.f}, parent);
    // A child is drawn over its parent.
    MakeButton(outer.gameObject(), "Child", {0.5f, 0.5f}, {100.f, 100.f}, child);
    Tap(kCentre);
    // The child alone gets the click; it is not passed on to the button it sits in.
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 0);

    // The parent's later sibling is drawn over the parent's whole subtree.
    Button& cover = MakeButton(canvasObject, "Sibling", {0.5f, 0.5f}, {300.f, 120.f}, sibling);
    Tap(kCentre);
    EXPECT_EQ(sibling, 1);
    EXPECT_EQ(child, 1);

    // A graphic whose component is off covers nothing.
    cover.GetComponent<Image>()->setEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(child, 2);
    cover.GetComponent<Image>()->setEnabled(true);

    // A canvas nested deep inside this one is drawn by its own order, behind this canvas here, so its
    // button is not this canvas's top-most even though it comes last in the tree.
    GameObject& inner = Element(outer.gameObject(), "Inner", {0.5f, 0.5f}, {300.f, 120.f});
    inner.AddComponent<Canvas>().sortingOrder = -1;
    MakeButton(inner, "Nested", {0.5f, 0.5f}, {300.f, 120.f}, nested);
    Tap(kCentre);
    EXPECT_EQ(sibling, 2);
    EXPECT_EQ(nested, 0);
    // With the cover gone, the child on the canvas at 0 still beats the nested button at -1,
    // though both sit inside the same parent button.
    cover.gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(child, 3);
    EXPECT_EQ(nested, 0);
    // Drawn in front, it takes the press.
    inner.GetComponent<Canvas>()->sortingOrder = 1;
    Tap(kCentre);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(child, 3);
}

TEST_F(UiInputTest, DisabledButtonsSwallowPressesWithoutClicking) {
    int under = 0, over = 0;
    MakeButton(canvasObject, "Under", {0.5f, 0.5f}, {300.f, 120.f}, under);
    Button& top = MakeButton(canvasObject, "Over", {0.5f, 0.5f}, {300.f, 120.f}, over);
    // This stops the click, not the hit: the button's image still covers the one below, so neither
    // counter moves.
    top.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(under + over, 0);
    // A click made from code is refused as well.
    top.Click();
    EXPECT_EQ(over, 0);
}

TEST_F(UiInputTest, AnOverlayBlocksOnlyWhileItsGroupSaysSo) {
    int clicks = 0;
    MakeButton(canvasObject, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    GameObject& overlay = Element(canvasObject, "Overlay", {0.5f, 0.5f}, {0.f, 0.f});
    // Placed without a size, then stretched over the whole canvas. The image is fully transparent,
    // which does not stop it from taking presses.
    overlay.GetComponent<RectTransform>()->Stretch();
    overlay.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.f};
    auto& group = overlay.AddComponent<CanvasGroup>();
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // This point is far from the button, so only the overlay can be what lies there.
    EXPECT_TRUE(UiInput::IsOverUi({5.f, 5.f}));
    group.blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UiInput::IsOverUi({5.f, 5.f}));
}

TEST_F(UiInputTest, GroupsThatAreNotInteractableDisableTheirControls) {
    int clicks = 0;
    GameObject& panel = Element(canvasObject, "Panel", {0.5f, 0.5f}, {600.f, 600.f});
    auto& group = panel.AddComponent<CanvasGroup>();
    Button& b = MakeButton(panel, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    group.interactable = false;
    group.groupAlpha = 0.5f;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // The button's disabled tint and the group's alpha both apply, so the result is their product.
    EXPECT_FLOAT_EQ(b.GetComponent<Image>()->drawColor().a, b.disabledColor.a * 0.5f);
    group.interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ATapInOneFrameStillClicks) {
    int clicks = 0;
    MakeButton(canvasObject, "B", {0.5f, 0.5f}, {300.f, 120.f}, clicks);
    // Both events arrive before the single step, so the press must not be lost to the release that
    // follows it.
    engine.input().MouseDown(kCentre);
    engine.input().MouseUp(kCentre);
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ATogglesFlipsOnClickAndTellsOnlyOfChanges) {
    GameObject& o = Element(canvasObject, "Toggle", {0.5f, 0.5f}, {120.f, 120.f});
    o.AddComponent<Image>();
    GameObject& check = Element(o, "Check", {0.5f, 0.5f}, {80.f, 80.f});
    auto& mark = check.AddComponent<Image>();
    // The mark lies over the toggle's own image, so it is left out of the hit test to let the
    // press reach that image.
    mark.raycastTarget = false;
    auto& toggle = o.AddComponent<Toggle>();
    toggle.graphic = mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    // The toggle starts on, so the first tap turns it off and hides the mark.
    Tap(kCentre);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    // Already off, so the listener is not told. The silent call then turns it on and shows the
    // mark, again without telling.
    toggle.setIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.enabled());
    Tap(kCentre);
    // One report for each tap, both of turning off; the two calls in between added none.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace engine::testing
