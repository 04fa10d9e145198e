#pragma once
#include <string>

#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace snowbridge::content {

// How one firework shell looks, in the units of the object it is built under.
struct FireworkShell {
    engine::Vec3 from{0.f};               // Where the rocket leaves.
    engine::Vec3 burstAt{0.f, 1.f, 0.f};  // Where it bursts, from `from`.
    float lean = 0.f;
    float spread = 0.45f;
    float sparkSize = 0.03f;
    int sparks = 32;
    float delay = 0.f;
    float riseTime = 0.3f;
    float burstTime = 1.f;
    engine::Vec3 colorA{1.f, 0.85f, 0.3f};
    engine::Vec3 colorB{1.f, 0.4f, 0.7f};
};

// Adds a shell (a FireworkBurst with its rocket and sparks) as a child of `parent`.
void AddFireworkShell(engine::GameObject& parent, const std::string& name, const FireworkShell& shell);

// A puff of snow where a snowball breaks.
engine::TemplatePtr MakeSnowBreakTemplate(const Palette& palette);
// A small firework burst (the finish spawns two below the top score).
engine::TemplatePtr MakeFireworkTemplate(const Palette& palette);
// One bit of snow sprayed by a big rolling snowball.
engine::TemplatePtr MakeSnowBitTemplate(const Palette& palette);

}  // namespace snowbridge::content
