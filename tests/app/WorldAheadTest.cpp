// The loading screen's first draws of the world: into the screen and into the smaller picture, with the
// world really drawn (not left out under a screen), and the scale the window chose kept for its frame.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LoadingWarmUp.h"
#include "platform/RenderScale.h"
#include "support/GlContext.h"
#include "support/SmallScene.h"

namespace snowbridge {
namespace {

class WorldAheadTest : public testing::HiddenGlTest<120, 200> {
  protected:
    WorldAheadTest() {
        scene.Cube({0.f, 0.f, 6.f}, {1.f, 0.f, 0.f}).transform().setLocalScale(engine::Vec3(2.f));
    }
    testing::SmallScene scene;
    engine::Engine& engine = scene.engine;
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
