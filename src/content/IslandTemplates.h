#pragma once
#include "content/CourseConfig.h"
#include "content/Palette.h"
#include "engine/core/Template.h"

namespace snowbridge::content {

// An ordinary island: ground collider on the top, free points, end marker, optional booster.
engine::TemplatePtr MakeIslandTemplate(const IslandSpec& spec, float laneWidth, const Palette& palette,
                                       unsigned seed);
// The end island: kick spot as point 0, the finish run, the big firework, the "EndGame" trigger and
// ten score zones with multipliers 1 to 10 in the order a ball meets them.
engine::TemplatePtr MakeEndIslandTemplate(const EndIslandSpec& spec, const Palette& palette);

}  // namespace snowbridge::content
