#pragma once
#include <memory>

#include "content/CourseConfig.h"
#include "content/Palette.h"
#include "engine/core/Template.h"
#include "level/BridgeData.h"

namespace snowbridge::content {

// The template of one bridge kind: a trigger volume over the gap, the land that grows from the near
// end (with its collider as first child), the end marker, the parts that show the racer's colour, and
// for the ride kinds their routes and moving parts.
engine::TemplatePtr MakeBridgeTemplate(const BridgeSpec& spec, float laneWidth, const RideTunables& rides,
                                       const Palette& palette);

// The bridge data asset: one template per kind.
std::shared_ptr<BridgeData> MakeBridgeData(const CourseConfig& config, const Palette& palette);

// The arrow laid on the player's bridge.
engine::TemplatePtr MakeArrowTemplate(const Palette& palette);

}  // namespace snowbridge::content
