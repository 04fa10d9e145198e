#pragma once
// SkyBand: the rows of a camera's viewport where the sky's gradient shows. Looking down past the
// horizon the sky is the horizon's colour alone, which the camera's clear already paints; a software
// rasteriser then shades only the rows that need it, and none at all when the camera looks down on
// the course from above.
#include <optional>

#include "engine/core/Math.h"
#include "platform/render/PixelRect.h"

namespace platform::render {

// Where the sky's colour leaves the horizon's: the sine of a view ray's height above it.
constexpr float kSkyGradientStart = -0.02f;

// The rows of `viewport` (full width) where some view ray rises above `kSkyGradientStart`, with a
// margin, or nothing when none does. `invViewProj` and `eye` are the camera's.
std::optional<PixelRect> SkyBand(const engine::Mat4& invViewProj, engine::Vec3 eye, PixelRect viewport);

}  // namespace platform::render
