// The screens drawn offscreen in other languages: the settings panel's language buttons show the
// current one marked, and the home screen's labels draw in the language's font. With
// SNOWBRIDGE_SHOTS set to a folder, the pictures are written there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "i18n/GameLanguage.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/UiBuilder.h"
#include "platform/Window.h"
#include "support/GlContext.h"
#include "ui/LanguageChoice.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

// Draws the running game into a hidden window and checks the pixels that come back. The window and
// renderer are static, opened once for the suite and shared by its tests, while each test has its
// own scene and UI builder. A test sets the language, runs frames so the scene takes it up, then
// calls Draw(), which runs no frames itself. The returned picture is compared with the rectangles
// and colours of the live components.
class LanguageRenderTest : public ShopFixture {
  protected:
    static void SetUpTestSuite() { OpenHiddenGl(540, 1170, window_, renderer_); }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window that holds its GL context still exists.
        renderer_.reset();
        window_.reset();
    }
    // Skipping in SetUp keeps the test body from running, so Draw() can use both pointers without
    // checking them.
    void SetUp() override {
        if (!window_ || !renderer_) GTEST_SKIP() << "no GL context";
    }
    platform::Screenshot Draw(const std::string& name) {
        platform::UiDrawList ui;
        builder_.Build(ui);
        // The same drawable size goes to the renderer and the capture, so the picture covers the
        // whole frame.
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        renderer_->Render(engine, w, h, &ui);
        platform::Screenshot shot = platform::Screenshot::Capture(w, h);
        // An unset variable and an empty one both mean that no file is written. A failed write
        // fails the test, but the picture is still returned for the pixel checks.
        if (const char* dir = std::getenv("SNOWBRIDGE_SHOTS"); dir && *dir) {
            std::string error;
            EXPECT_TRUE(shot.WritePng(std::string(dir) + "/" + name + ".png", error)) << error;
        }
        return shot;
    }
    // The colour just inside a control's left edge, halfway up (clear of its label).
    static platform::Screenshot::Rgb FaceOf(const platform::Screenshot& shot, const engine::Component& c) {
        const engine::UiRect r = c.GetComponent<engine::RectTransform>()->screenRect();
        const int x = static_cast<int>(r.min.x) + 4;
        const int y = static_cast<int>(r.center().y);
        // Screen rectangles and picture rows count from opposite ends: in a picture 1170 high, y 0
        // is row 1169.
        return shot.At(x, shot.height - 1 - y);
    }

    static std::unique_ptr<platform::Window> window_;
    static std::unique_ptr<platform::GlRenderer> renderer_;
    platform::UiBuilder builder_;
};

std::unique_ptr<platform::Window> LanguageRenderTest::window_;
std::unique_ptr<platform::GlRenderer> LanguageRenderTest::renderer_;

TEST_F(LanguageRenderTest, TheSettingsMarkTheChosenLanguageOnScreen) {
    // Stored before the level starts, so the choice comes from the saved setting and not from a
    // call to SetLanguage.
    engine::PlayerPrefs::SetString("SETTING_LANG", "JP");
    StartLevel(0);
    Home().BtnSetting();
    engine.RunFrames(3);
    engine::GameObject& panel = *Canvas().panelSetting;
    const platform::Screenshot shot = Draw("settings_jp");
    const LanguageChoice& choice = *panel.GetComponentInChildren<LanguageChoice>();
    for (const LanguageChoice::Option& option : choice.options) {
        SCOPED_TRACE(option.lang_code);
        const platform::Screenshot::Rgb face = FaceOf(shot, *option.image);
        const engine::Vec4 want = option.image->drawColor();
        // Colour channels run from 0 to 1 in the image and to 255 in the picture: 0.5 becomes
        // 127.5, and 115.5 to 139.5 is accepted.
        EXPECT_NEAR(face.r, want.r * 255.f, 12.f);
        EXPECT_NEAR(face.g, want.g * 255.f, 12.f);
        EXPECT_NEAR(face.b, want.b * 255.f, 12.f);
    }
    // The chosen one stands out in blue.
    const platform::Screenshot::Rgb jp = FaceOf(shot, *choice.options[5].image);
    // Ties index 5 to JP, so a changed order of the options stops the test here instead of
    // checking another button's colour.
    ASSERT_EQ(choice.options[5].lang_code, "JP");
    EXPECT_GT(jp.b - jp.r, 100);
}

// The language changes within one running scene, so this also covers labels that are already on
// screen taking new words.
TEST_F(LanguageRenderTest, TheHomeScreenDrawsInEachLanguage) {
    StartLevel(0);
    for (const char* code : {"JP", "KR", "RU", "VI", "ZH", "FR"}) {
        SCOPED_TRACE(code);
        GameLanguage::Instance()->SetLanguage(code);
        engine.RunFrames(2);
        const engine::Text& label =
            *ButtonIn(*Canvas().panelHome, "BtnStart").gameObject().GetComponentInChildren<engine::Text>();
        EXPECT_EQ(label.text, GameLanguage::Get("home_start"));
        const platform::Screenshot shot = Draw(std::string("home_") + code);
        // The label's letters light pixels inside the start button.
        const engine::UiRect r = label.GetComponent<engine::RectTransform>()->screenRect();
        int light = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
                const platform::Screenshot::Rgb p = shot.At(x, shot.height - 1 - y);
                // All three channels must be above 230, so a strongly coloured button face adds
                // nothing and only near-white pixels count.
                light += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
            }
        EXPECT_GT(light, 200);
    }
}

}  // namespace
}  // namespace snowbridge::testing
