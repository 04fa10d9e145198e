/*
 * Sets a fake screen size, adds a fitting component and reads back the camera's viewport or the
 * canvas settings at once, with no frame run in between, because the components do their work on
 * waking. The screen size must therefore be set before the component is added, or before its
 * inactive object is switched on. CameraAuto tests width over height against 0.5 and
 * CanvasAutoScale tests height over width against 2; a screen of exactly 1:2 keeps its full
 * viewport and its scaler setting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "support/EngineFixture.h"
#include "view/CameraAuto.h"
#include "view/CanvasAutoScale.h"

namespace snowbridge::testing {
namespace {

class ScreenFitTest : public engine::testing::EngineTest {
  protected:
    void SetScreen(int width, int height) {
        // The cast is unchecked, so it relies on the fixture's engine running on a HeadlessDevice.
        auto& device = static_cast<engine::HeadlessDevice&>(engine.device());
        device.width = width;
        device.height = height;
    }
    // Passing false leaves the object untagged, which gives a scene with a camera but no main
    // camera.
    engine::Camera& MakeCamera(bool asMain = true) {
        engine::GameObject& o = scene().CreateGameObject("Main Camera");
        if (asMain) o.setTag("MainCamera");
        return o.AddComponent<engine::Camera>();
    }
};

// Viewport values are fractions of the screen, so the tolerance is at most 0.4 of a pixel on the
// tallest screen used here, 4000 high.
void ExpectRect(const engine::ViewportRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

TEST_F(ScreenFitTest, NarrowScreensGetACentredFullWidthBandOfTheReferenceShape) {
    struct Case {
        int width, height;
        float y, h;
    };
    // The band's height is the screen's ratio over the reference ratio, and half of what remains
    // goes below it. For 1000 x 4000 that is 0.25 / 0.5 = 0.5 high, starting at 0.25. From 1:2
    // upwards the viewport stays whole.
    const Case cases[] = {
        {1080, 2340, 0.5f * (1.f - (1080.f / 2340.f) / 0.5f),
         (1080.f / 2340.f) / 0.5f},  // About 0.04 and 0.92.
        {540, 1170, 0.5f * (1.f - (540.f / 1170.f) / 0.5f), (540.f / 1170.f) / 0.5f},
        {1000, 4000, 0.25f, 0.5f},
        {1080, 2160, 0.f, 1.f},  // Exactly 1:2 is shown whole.
        {1080, 1920, 0.f, 1.f},
        {1920, 1080, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        SetScreen(c.width, c.height);
        engine::Camera& cam = MakeCamera();
        auto& fit = cam.gameObject().AddComponent<CameraAuto>();
        EXPECT_EQ(fit.cameraGameplay.get(), &cam);
        EXPECT_FLOAT_EQ(fit.ratio, 0.5f);
        EXPECT_FLOAT_EQ(fit.ratio1, static_cast<float>(c.width) / static_cast<float>(c.height));
        ExpectRect(cam.rect, 0.f, c.y, 1.f, c.h);
        EXPECT_FLOAT_EQ(cam.fieldOfView, 60.f);
        // Removes this case's tagged camera at once, so the next case starts without a second main
        // camera.
        engine::DestroyImmediate(cam.gameObject());
    }
    SetScreen(1080, 2340);
    ExpectRect(MakeCamera().rect, 0.f, 0.f, 1.f, 1.f);  // Without the component nothing is fitted.
}

TEST_F(ScreenFitTest, TheNarrownessTestIsAgainstOneToTwoWhateverTheReference) {
    // A scene's own reference shape sets the band's height, but not which screens get one.
    struct Case {
        float referWidth, referHeight;
        int width, height;
        float h;  // 1 when the viewport is left whole.
    };
    // The first screen is narrower than its 0.6 reference but not below 0.5, so it stays whole. In
    // the last, 0.45 / 0.4 gives a height of 1.125 and a start of -0.0625: the result is not
    // clamped to the screen.
    const Case cases[] = {
        {600.f, 1000.f, 1100, 2000, 1.f},          // 0.55: narrower than the reference, still whole.
        {600.f, 1000.f, 900, 2000, 0.45f / 0.6f},  // 0.45: fitted to the reference's 0.6.
        {400.f, 1000.f, 900, 2000, 0.45f / 0.4f},  // Taller than the screen, as computed.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.referWidth << "/" << c.referHeight << " on " << c.width << " x " << c.height);
        SetScreen(c.width, c.height);
        // A template-like set-up: the reference is in place before the component wakes.
        engine::GameObject& o = scene().CreateGameObject("Cam");
        engine::Camera& cam = o.AddComponent<engine::Camera>();
        // While the object is inactive the added component does not wake, which leaves time to set
        // the reference fields. Switching it on runs the fit with those values; setting them on an
        // active object would come too late.
        o.SetActive(false);
        auto& fit = o.AddComponent<CameraAuto>();
        fit.referWidth = c.referWidth;
        fit.referHeight = c.referHeight;
        o.SetActive(true);
        EXPECT_FLOAT_EQ(fit.ratio, c.referWidth / c.referHeight);
        ExpectRect(cam.rect, 0.f, (1.f - c.h) * 0.5f, 1.f, c.h);
        engine::DestroyImmediate(o);
    }
}

TEST_F(ScreenFitTest, TheCameraIsFittedOnceAndAGivenCameraIsTheOneFitted) {
    SetScreen(1080, 2340);
    engine::Camera& gameplay = MakeCamera();
    engine::GameObject& holder = scene().CreateGameObject("Holder");
    // This camera sits beside the component and would be the natural one to pick up. Its untouched
    // viewport shows that a camera assigned beforehand wins.
    engine::Camera& other = holder.AddComponent<engine::Camera>();
    holder.SetActive(false);
    holder.AddComponent<CameraAuto>().cameraGameplay = gameplay;
    holder.SetActive(true);
    EXPECT_NEAR(gameplay.rect.height, 0.9231f, 1e-3f);
    EXPECT_NEAR(gameplay.rect.y, 0.0385f, 1e-3f);
    ExpectRect(other.rect, 0.f, 0.f, 1.f, 1.f);

    // Turning the phone later is not followed.
    SetScreen(2340, 1080);
    // Gives any per-frame refitting a chance to happen. On the new wide screen it would reset the
    // height to 1, so the unchanged 0.9231 shows that the fit is not repeated.
    engine.RunFrames(3);
    EXPECT_NEAR(gameplay.rect.height, 0.9231f, 1e-3f);
}

TEST_F(ScreenFitTest, CameraAutoWithoutACameraOnlyComputesItsRatios) {
    SetScreen(1080, 2340);
    auto& fit = scene().CreateGameObject("NoCamera").AddComponent<CameraAuto>();
    EXPECT_FALSE(fit.cameraGameplay);
    EXPECT_NEAR(fit.ratio1, 1080.f / 2340.f, 1e-6f);
    // Running on with an empty camera reference checks that later frames do not depend on it.
    engine.RunFrames(2);
}

TEST_F(ScreenFitTest, TallScreensSwitchTheCanvasScalerToTheWidth) {
    struct Case {
        int width, height;
        float match;
    };
    // Above 2 the match value becomes 0, meaning the width alone drives the scale. 2340 / 1080 is
    // about 2.17 and switches; 2160 / 1080 is exactly 2 and does not.
    const Case cases[] = {
        {1080, 2400, 0.f},                       // 2.22 tall.
        {1080, 2340, 0.f},  {1080, 2160, 0.7f},  // Exactly 2 keeps the scene's setting.
        {1080, 1920, 0.7f}, {1920, 1080, 0.7f},
    };
    engine::Camera& main = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        SetScreen(c.width, c.height);
        engine::GameObject& o = scene().CreateGameObject("Canvas");
        auto& canvas = o.AddComponent<engine::Canvas>();
        auto& scaler = o.AddComponent<engine::CanvasScaler>();
        // Must be set before CanvasAutoScale is added, as that may overwrite it. 0.7 differs from
        // 0, so a kept setting can be told from a switched one.
        scaler.matchWidthOrHeight = 0.7f;
        auto& fit = o.AddComponent<CanvasAutoScale>();
        EXPECT_EQ(fit.scaler.get(), &scaler);
        EXPECT_EQ(fit.canvas.get(), &canvas);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
        EXPECT_EQ(canvas.renderMode, engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas.worldCamera.get(), &main);
        EXPECT_EQ(canvas.sortingLayerName, "UI");
        engine::DestroyImmediate(o);
    }
}

TEST_F(ScreenFitTest, CanvasAutoScaleWithoutAMainCameraOrScalerStillSetsTheCanvasUp) {
    SetScreen(1080, 2400);
    MakeCamera(false);  // Not tagged: no main camera.
    engine::GameObject& o = scene().CreateGameObject("Canvas");
    auto& canvas = o.AddComponent<engine::Canvas>();
    // With no scaler on the object, this tall screen would call for a switch that has nothing to
    // act on. The render mode and sorting layer must still be set.
    o.AddComponent<CanvasAutoScale>();
    EXPECT_EQ(canvas.renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(canvas.worldCamera);
    EXPECT_EQ(canvas.sortingLayerName, "UI");
    engine.RunFrames(2);
}

}  // namespace
}  // namespace snowbridge::testing
