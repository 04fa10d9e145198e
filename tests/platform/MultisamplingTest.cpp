/*
 * Checks that renderer names are told apart as software or hardware, and that a hidden window
 * opened on the renderer at hand has the number of samples which goes with that answer: none in
 * software, kMultisamples on a card.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Gl.h"
#include "platform/Multisampling.h"
#include "support/GlContext.h"

namespace snowbridge::testing {
namespace {

TEST(MultisamplingTest, SoftwareRenderersAreKnownByNameAndCardsAreNot) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The AMD row names LLVM too and is still a card, so a match on "LLVM" alone would not do.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Microsoft Basic Render Driver", true},
        {"", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Apple M1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(MultisamplingTest, TheSoftwareWindowOfTheTestsHasNoSamples) {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    OpenHiddenGl(64, 64, window, renderer);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(name, nullptr);
    // Which half of the test runs depends on the machine; on a card only the window's own count is
    // checked.
    if (!platform::IsSoftwareRenderer(name)) {
        EXPECT_EQ(window->multisamples(), platform::kMultisamples) << name;
        return;
    }
    EXPECT_EQ(window->multisamples(), 0) << name;
    // Starts at -1, so a query that writes nothing fails the check for 0.
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 0) << "the picture is drawn once a pixel on " << name;
}

}  // namespace
}  // namespace snowbridge::testing
