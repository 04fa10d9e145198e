#include "platform/render/SkyBand.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// The view is sampled on a grid this fine; a ray counts as rising a little below the gradient's
// start, and the band reaches one grid step past its samples, so a band never cuts the gradient.
constexpr int kColumns = 16;
constexpr int kRows = 128;
constexpr float kMargin = 0.03f;

}  // namespace

std::optional<PixelRect> SkyBand(const engine::Mat4& invViewProj, engine::Vec3 eye, PixelRect viewport) {
    int lowest = kRows + 1, highest = -1;
    for (int j = 0; j <= kRows; ++j) {
        const float y = -1.f + 2.f * static_cast<float>(j) / static_cast<float>(kRows);
        for (int i = 0; i <= kColumns; ++i) {
            const float x = -1.f + 2.f * static_cast<float>(i) / static_cast<float>(kColumns);
            const engine::Vec4 far = invViewProj * engine::Vec4(x, y, 1.f, 1.f);
            const engine::Vec3 ray = engine::Vec3(far) / far.w - eye;
            const float length = glm::length(ray);
            if (length > 0.f && ray.y / length > kSkyGradientStart - kMargin) {
                lowest = std::min(lowest, j);
                highest = std::max(highest, j);
                break;
            }
        }
    }
    if (highest < 0) return std::nullopt;
    const auto row = [&](int j) {
        const float f = static_cast<float>(std::clamp(j, 0, kRows)) / static_cast<float>(kRows);
        return viewport.y + static_cast<int>(std::lround(f * static_cast<float>(viewport.h)));
    };
    PixelRect band = viewport;
    band.y = row(lowest - 1);
    band.h = row(highest + 1) - band.y;
    if (band.empty()) return std::nullopt;
    return band;
}

}  // namespace platform::render
