// The 3D view drawn below the screen's resolution and stretched over it: by a whole factor each of
// its pixels becomes a block of the screen's, by any other it is smoothed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Screenshot.h"
#include "support/GlContext.h"
#include "support/SmallScene.h"

namespace {

class SceneStretchTest : public snowbridge::testing::HiddenGlTest<200, 400> {
  protected:
    // A red cube, turned so its edges slant, against the sky.
    static platform::Screenshot DrawCubeAt(float scale) {
        snowbridge::testing::SmallScene s;
        s.Cube({0.f, 0.f, 4.f}, {1.f, 0.f, 0.f}).transform().setEulerAngles({0.f, 0.f, 25.f});
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->setRenderScale(scale);
        renderer_->Render(s.engine, w, h);
        renderer_->setRenderScale(1.f);
        return platform::Screenshot::Capture(w, h);
    }
};

bool Same(platform::Screenshot::Rgb a, platform::Screenshot::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(SceneStretchTest, AWholeFactorMakesBlocksAndAnyOtherIsSmoothed) {
    ASSERT_EQ(window_->drawableWidth(), 200);
    for (const int factor : {2, 4}) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        const platform::Screenshot shot = DrawCubeAt(1.f / static_cast<float>(factor));
        ASSERT_EQ(renderer_->lastFrame().sceneWidth, 200 / factor);
        int uneven = 0, red = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const platform::Screenshot::Rgb p = shot.At(x, y);
                uneven += Same(p, shot.At(x - x % factor, y - y % factor)) ? 0 : 1;
                red += p.r > 240 && p.g < 15 && p.b < 15 ? 1 : 0;
            }
        EXPECT_EQ(uneven, 0) << "pixels unlike the rest of their block";
        EXPECT_GT(red, 2000) << "the cube shows";
    }

    // At 0.6 the cube's slanted edges pass through colours between the red and the sky.
    const platform::Screenshot shot = DrawCubeAt(0.6f);
    int between = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 1; x < shot.width; ++x) {
            const platform::Screenshot::Rgb p = shot.At(x, y);
            if (p.r > 240 && p.g > 15 && p.g < shot.At(0, y).g - 15) ++between;
        }
    EXPECT_GT(between, 20);
}

}  // namespace
