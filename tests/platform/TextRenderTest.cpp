// The home screen's level label drawn offscreen: its glyphs turn pixels inside its rectangle to the
// label's colour and leave everything outside as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "support/GameFixture.h"
#include "support/GlContext.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Home.h"

namespace snowbridge::testing {
namespace {

class TextRenderTest : public GameTest {
  protected:
    static void SetUpTestSuite() {
        // The size the headless device reports, so the canvas lays out for this window.
        snowbridge::testing::OpenHiddenGl(540, 1170, window_, renderer_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_ || !renderer_) GTEST_SKIP() << "no GL context";
    }
    platform::Screenshot Draw(const platform::UiDrawList& ui) {
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->Render(engine, w, h, &ui);
        return platform::Screenshot::Capture(w, h);
    }

    static std::unique_ptr<platform::Window> window_;
    static std::unique_ptr<platform::GlRenderer> renderer_;
};

std::unique_ptr<platform::Window> TextRenderTest::window_;
std::unique_ptr<platform::GlRenderer> TextRenderTest::renderer_;

int Distance(platform::Screenshot::Rgb p, engine::Vec4 c) {
    return std::abs(p.r - static_cast<int>(c.r * 255.f + 0.5f)) +
           std::abs(p.g - static_cast<int>(c.g * 255.f + 0.5f)) +
           std::abs(p.b - static_cast<int>(c.b * 255.f + 0.5f));
}

TEST_F(TextRenderTest, TheHomeLevelLabelTurnsPixelsInsideItsRectangleToItsColour) {
    StartLevel(0);
    engine.RunFrames(3);
    engine::Text* label = CanvasManager::ins->panelHome->GetComponent<Panel_Home>()->txtLevel.get();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text, "关卡 1");
    // A colour nothing else on the screen has, so the label's pixels stand out.
    label->color = {1.f, 0.f, 1.f, 1.f};

    platform::UiBuilder builder;
    platform::UiDrawList ui;
    builder.Build(ui);
    const platform::Screenshot with = Draw(ui);
    const std::string text = label->text;
    label->text.clear();
    builder.Build(ui);
    const platform::Screenshot without = Draw(ui);
    label->text = text;

    const engine::UiRect r = label->GetComponent<engine::RectTransform>()->screenRect();
    int inside = 0, changedOutside = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            // Screenshot rows run from the top, the UI's y from the bottom.
            const float px = static_cast<float>(x) + 0.5f,
                        py = static_cast<float>(with.height - 1 - y) + 0.5f;
            const bool in = px >= r.min.x && px <= r.max.x && py >= r.min.y && py <= r.max.y;
            const platform::Screenshot::Rgb a = with.At(x, y), b = without.At(x, y);
            const bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
            if (in && Distance(a, label->color) < 30 && Distance(b, label->color) >= 30) ++inside;
            if (!in && changed) ++changedOutside;
        }
    }
    // At half scale an 88-unit font is 44 pixels to the em: three glyphs cover well over 200 pixels.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(changedOutside, 0);
}

}  // namespace
}  // namespace snowbridge::testing
