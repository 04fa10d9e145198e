#pragma once
#include "content/Palette.h"
#include "engine/core/Template.h"

namespace snowbridge::content {

// A puff of snow where a snowball breaks.
engine::TemplatePtr MakeSnowBreakTemplate(const Palette& palette);
// A small firework burst (the finish spawns two below the top score).
engine::TemplatePtr MakeFireworkTemplate(const Palette& palette);
// One bit of snow sprayed by a big rolling snowball.
engine::TemplatePtr MakeSnowBitTemplate(const Palette& palette);

}  // namespace snowbridge::content
