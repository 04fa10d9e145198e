// The loading screen's first draws of the world: into the screen and into the smaller picture, with the
// world really drawn (not left out under a screen), and the scale the window chose kept for its frame.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LoadingWarmUp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/RenderScale.h"
#include "support/EngineFixture.h"
#include "support/GlContext.h"

namespace snowbridge {
namespace {

using engine::Vec3;
using engine::Vec4;

class WorldAheadTest : public testing::HiddenGlTest<120, 200> {
  protected:
    WorldAheadTest() : engine(engine::testing::QuietConfig()) {
        engine::Scene& scene = engine.scenes().activeScene();
        engine::GameObject& cam = scene.CreateGameObject("Cam");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        engine::GameObject& cube = scene.CreateGameObject("Cube");
        cube.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Box(Vec3(2.f)),
            engine::Material::Make("Red", Vec4(1.f, 0.f, 0.f, 1.f), engine::Material::Kind::Unlit));
        cube.transform().setPosition({0.f, 0.f, 6.f});
    }
    engine::Engine engine;
};

TEST_F(WorldAheadTest, TheWorldIsDrawnIntoTheSmallerPictureAndTheWindowsScaleIsKept) {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    for (const float kept : {1.f, 0.65f}) {
        SCOPED_TRACE(kept);
        renderer_->setRenderScale(kept);
        app::DrawWorldAhead(engine, *renderer_, w, h);
        EXPECT_FLOAT_EQ(renderer_->renderScale(), kept);
        const platform::FrameStats& last = renderer_->lastFrame();
        EXPECT_GT(last.drawCalls, 0) << "the world was not drawn";
        EXPECT_EQ(last.sceneWidth,
                  static_cast<int>(std::lround(static_cast<float>(w) * platform::RenderScale::kSteps[1])));
        EXPECT_LT(last.sceneWidth, w) << "the smaller picture was not drawn";
    }
    renderer_->setRenderScale(1.f);
}

}  // namespace
}  // namespace snowbridge
