// Names that would overlap in the picture stack up, the nearest staying where it is.
#include <gtest/gtest.h>

#include "view/NameSpread.h"

namespace snowbridge {
namespace {

// Names go in as parallel arrays of positions and widths, nearest first, and the result is how far
// each one is raised. The first name therefore has a lift of 0 in every case.
TEST(NameSpread, OverlappingNamesStackFarthestHighest) {
    constexpr float h = 0.1f;
    struct Case {
        const char* what;
        std::vector<float> u, v, widths;
        std::vector<float> want;
    };
    // A raised name clears the one below by 1.01 heights, so 0.101 here. In the fourth case the
    // farther name starts at -0.05 and must reach 0.101, a lift of 0.151.
    const std::vector<Case> cases = {
        {"apart across", {0.f, 0.5f}, {0.f, 0.f}, {0.3f, 0.3f}, {0.f, 0.f}},
        {"apart up", {0.f, 0.f}, {0.f, 0.2f}, {0.3f, 0.3f}, {0.f, 0.f}},
        {"on the same spot", {0.f, 0.f}, {0.f, 0.f}, {0.3f, 0.3f}, {0.f, h * 1.01f}},
        {"a farther name just below the near one goes above it",
         {0.f, 0.1f},
         {0.f, -0.05f},
         {0.3f, 0.3f},
         {0.f, 0.05f + h * 1.01f}},
        {"three on one spot",
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 0.f},
         {0.3f, 0.3f, 0.3f},
         {0.f, h * 1.01f, 2.f * h * 1.01f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = NameSpread::Lifts(c.u, c.v, c.widths, h);
        // Stops here on a wrong count, because the loop indexes the expected lifts by the size of
        // the result.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-4f) << c.what << ", name " << i;
    }
}

}  // namespace
}  // namespace snowbridge
