// Renders offscreen (SDL's offscreen driver and Mesa's software GL when there is no display) to check
// that a fitted camera draws only inside its band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"
#include "support/GlContext.h"
#include "view/CameraAuto.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// Narrower than 1:2.
class ViewportRenderTest : public snowbridge::testing::HiddenGlTest<200, 500> {};

int Distance(platform::Screenshot::Rgb p, Vec3 c) {
    return std::abs(p.r - static_cast<int>(std::lround(c.r * 255.f))) +
           std::abs(p.g - static_cast<int>(std::lround(c.g * 255.f))) +
           std::abs(p.b - static_cast<int>(std::lround(c.b * 255.f)));
}

TEST_F(ViewportRenderTest, AFittedCameraDrawsInItsBandAndLeavesTheRestBlack) {
    engine::Engine engine{engine::testing::QuietConfig()};
    // The window tells the device its size, and the camera is fitted to it.
    window_->PumpEvents(engine);
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    EXPECT_EQ(engine.device().screenWidth(), w);
    EXPECT_EQ(engine.device().screenHeight(), h);

    engine::Scene& scene = engine.scenes().activeScene();
    const Vec3 horizon{0.9f, 0.9f, 1.f};
    scene.skybox = std::make_shared<engine::Material>(
        engine::Material{"Sky", Vec4(horizon, 1.f), Vec4(horizon, 1.f), engine::Material::Kind::Sky, 0.f});
    engine::GameObject& cam = scene.CreateGameObject("Cam");
    cam.setTag("MainCamera");
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    cam.AddComponent<snowbridge::CameraAuto>();
    // A cube filling the middle of the view; wide enough to reach past the band's sides.
    engine::GameObject& cube = scene.CreateGameObject("Cube");
    cube.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Box(Vec3(40.f, 0.6f, 1.f)),
        engine::Material::Make("Red", Vec4(1.f, 0.f, 0.f, 1.f), engine::Material::Kind::Unlit));
    cube.transform().setPosition({0.f, 0.f, 6.f});

    const float expectedHeight = (static_cast<float>(w) / static_cast<float>(h)) / 0.5f;
    ASSERT_NEAR(camera.rect.height, expectedHeight, 1e-4f);
    renderer_->Render(engine, w, h);
    const platform::Screenshot shot = platform::Screenshot::Capture(w, h);
    const int band = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(h)));
    ASSERT_GT(band, 4);

    for (int x : {0, w / 2, w - 1}) {
        SCOPED_TRACE(x);
        EXPECT_LT(Distance(shot.At(x, 1), Vec3(0.f)), 6) << "above the band";
        EXPECT_LT(Distance(shot.At(x, h - 2), Vec3(0.f)), 6) << "below the band";
        EXPECT_LT(Distance(shot.At(x, band + 2), horizon), 12) << "the band's top";
        EXPECT_LT(Distance(shot.At(x, h - band - 3), horizon), 12) << "the band's bottom";
        EXPECT_LT(Distance(shot.At(x, h / 2), Vec3(1.f, 0.f, 0.f)), 6) << "the cube in the middle";
    }
    // The band keeps the picture's proportions: the cube's height on screen follows the band's
    // height, not the window's.
    int rows = 0;
    for (int y = 0; y < h; ++y) rows += Distance(shot.At(w / 2, y), Vec3(1.f, 0.f, 0.f)) < 6 ? 1 : 0;
    const float bandPixels = camera.rect.height * static_cast<float>(h);
    const float expectedRows =
        0.6f / (2.f * 5.5f * std::tan(glm::radians(camera.fieldOfView) * 0.5f)) * bandPixels;
    EXPECT_NEAR(static_cast<float>(rows), expectedRows, 3.f);
}

}  // namespace
