#pragma once
// A hidden window with a GL context and a renderer, for tests that draw offscreen. Making a context is
// slow in software, so suites open one and share it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/GlRenderer.h"
#include "platform/Window.h"

namespace snowbridge::testing {

inline void OpenHiddenGl(int width, int height, std::unique_ptr<platform::Window>& window,
                         std::unique_ptr<platform::GlRenderer>& renderer) {
    // Keeps Mesa's software driver loaded to the end: unloaded at context teardown, it leaves blocks
    // that only its own globals pointed to, which the leak checker then reports.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    platform::Window::PreferOffscreenWithoutDisplay();
    platform::WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = platform::Window::Open(o, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<platform::GlRenderer>();
}

// A test suite drawing into one hidden window of Width x Height and one renderer, made once for the
// suite; each test is skipped when no GL context can be had.
template <int Width, int Height>
class HiddenGlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { OpenHiddenGl(Width, Height, window_, renderer_); }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_ || !renderer_) GTEST_SKIP() << "no GL context";
    }

    inline static std::unique_ptr<platform::Window> window_;
    inline static std::unique_ptr<platform::GlRenderer> renderer_;
};

}  // namespace snowbridge::testing
