// The camera's clear paints the horizon's colour and the sky pass shades only the rows where the
// gradient shows: every pixel of the sky has to come out as the gradient itself would, whichever way
// the camera looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"
#include "platform/render/CameraView.h"
#include "platform/render/SkyBand.h"
#include "support/GameFixture.h"
#include "support/GlContext.h"

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 90;
constexpr int kHeight = 195;

class SkyBandTest : public snowbridge::testing::HiddenGlTest<kWidth, kHeight> {};

// The sky's own formula at the middle of pixel (px, py), py from the bottom.
Vec3 GradientAt(const Mat4& invViewProj, Vec3 eye, int px, int py, int w, int h, Vec3 zenith, Vec3 horizon) {
    // The half takes the middle of the pixel, and the rest maps it to -1..1: with w = 90, px 0
    // gives -0.989 and px 89 gives 0.989.
    const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(w) * 2.f - 1.f;
    const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(h) * 2.f - 1.f;
    // Depth 1 is the far plane. Divided by w, the point is in the world, and less the eye it is
    // the pixel's ray.
    const Vec4 far = invViewProj * Vec4(x, y, 1.f, 1.f);
    const Vec3 ray = Vec3(far) / far.w - eye;
    // The sine of the ray's height above the level: 1 straight up, 0 level, negative below.
    const float s = ray.y / glm::length(ray);
    const float t = std::clamp(
        (s - platform::render::kSkyGradientStart) / (0.55f - platform::render::kSkyGradientStart), 0.f, 1.f);
    // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, and both ends are flat, so the gradient
    // leaves the plain horizon colour without an edge.
    return glm::mix(horizon, zenith, t * t * (3.f - 2.f * t));
}

TEST_F(SkyBandTest, EverySkyPixelIsTheGradientWhicheverWayTheCameraLooks) {
    struct Case {
        const char* what;
        Vec3 euler;  // Degrees: pitch (down is positive), yaw, roll.
        bool gradientShows;
    };
    const Case cases[] = {
        {"level", {0.f, 0.f, 0.f}, true},
        {"a little down, as on the home screen", {20.f, 30.f, 0.f}, true},
        {"down on the course from above", {60.f, 0.f, 0.f}, false},
        {"straight down", {89.f, 0.f, 0.f}, false},
        {"up at the sky", {-40.f, 0.f, 0.f}, true},
        {"rolled", {25.f, 0.f, 35.f}, true},
    };
    // The two colours differ in each channel, so a row left at the clear's colour where the
    // gradient belongs shows up.
    const Vec3 zenith{0.1f, 0.3f, 0.9f}, horizon{0.95f, 0.85f, 0.6f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine{engine::testing::QuietConfig()};
        engine::Scene& scene = engine.scenes().activeScene();
        scene.skybox = std::make_shared<engine::Material>(
            engine::Material{"Sky", Vec4(zenith, 1.f), Vec4(horizon, 1.f), engine::Material::Kind::Sky, 0.f});
        engine::GameObject& go = scene.CreateGameObject("Cam");
        go.setTag("MainCamera");
        engine::Camera& cam = go.AddComponent<engine::Camera>();
        go.transform().setPosition({0.f, 3.f, 0.f});
        go.transform().setEulerAngles(c.euler);
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->Render(engine, w, h);
        const platform::Screenshot shot = platform::Screenshot::Capture(w, h);
        // Built from the same camera and viewport as the frame just drawn, so the formula follows
        // the rays of the picture.
        const Mat4 inv = glm::inverse(platform::render::CameraView(engine, cam, {0, 0, w, h}).viewProj);
        int worst = 0;
        // The scene holds only the camera, so each pixel is sky and none has to be skipped.
        for (int row = 0; row < h; ++row)
            for (int px = 0; px < w; ++px) {
                // The screenshot's rows count from the top and the formula's from the bottom: row
                // 0 is py = h - 1.
                const Vec3 want =
                    GradientAt(inv, go.transform().position(), px, h - 1 - row, w, h, zenith, horizon);
                const platform::Screenshot::Rgb got = shot.At(px, row);
                worst = std::max({worst, std::abs(got.r - static_cast<int>(std::lround(want.r * 255.f))),
                                  std::abs(got.g - static_cast<int>(std::lround(want.g * 255.f))),
                                  std::abs(got.b - static_cast<int>(std::lround(want.b * 255.f)))});
            }
        // One check on the largest difference of a channel, instead of one for each pixel; three
        // steps of 255 are left for rounding.
        EXPECT_LE(worst, 3);
        // No band means that no row shows the gradient, and the clear alone makes the whole sky.
        EXPECT_EQ(platform::render::SkyBand(inv, go.transform().position(), {0, 0, w, h}).has_value(),
                  c.gradientShows);
    }
}

}  // namespace
