#pragma once
// The shared materials of the course.
#include <vector>

#include "content/CourseConfig.h"
#include "engine/render/Material.h"

namespace snowbridge::content {

struct Palette {
    engine::MaterialPtr white;  // For meshes that carry their own vertex colours.
    engine::MaterialPtr ice;
    engine::MaterialPtr lava;
    engine::MaterialPtr wood;
    engine::MaterialPtr metal;
    engine::MaterialPtr water;
    engine::MaterialPtr arrow;
    engine::MaterialPtr booster;
    std::vector<engine::MaterialPtr> racers;  // Index = racer id.
    std::vector<engine::MaterialPtr> skies;
    std::vector<engine::MaterialPtr> zones;  // Score zones 1 to 10.

    static Palette Make(const CourseConfig& config);
};

}  // namespace snowbridge::content
