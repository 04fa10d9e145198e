/*
 * Builds the materials the course shares: a fixed set, then one for each racer colour and each sky
 * of the config, and ten for the score zones. The vectors keep the order of their source, and
 * position is how an entry is found again, so the loops must not skip or reorder anything.
 */
#include "content/Palette.h"

#include <algorithm>

namespace snowbridge::content {

namespace {
engine::MaterialPtr Lit(const char* name, engine::Vec3 rgb) {
    return engine::Material::Make(name, engine::Vec4(rgb, 1.f));
}
engine::MaterialPtr Unlit(const char* name, engine::Vec3 rgb) {
    return engine::Material::Make(name, engine::Vec4(rgb, 1.f), engine::Material::Kind::Unlit);
}
}  // namespace

Palette Palette::Make(const CourseConfig& config) {
    Palette p;
    p.white = Lit("White", {1.f, 1.f, 1.f});
    p.ice = Lit("Ice", {0.70f, 0.90f, 1.f});
    p.lava = Unlit("Lava", {1.f, 0.42f, 0.12f});
    p.wood = Lit("Wood", {0.62f, 0.43f, 0.28f});
    p.metal = Lit("Metal", {0.62f, 0.66f, 0.72f});
    p.water = Lit("Water", {0.05f, 0.30f, 0.50f});  // Deep, well below the sky's blues.
    p.arrow = Unlit("Arrow", {1.f, 0.88f, 0.2f});
    p.booster = Unlit("Booster", {1.f, 0.9f, 0.35f});
    for (const RacerColor& c : config.colors) {
        auto m = std::make_shared<engine::Material>();
        m->name = "Racer_" + c.name;
        m->color = engine::Vec4(c.rgb, 1.f);
        p.racers.push_back(m);
    }
    for (const SkySpec& s : config.skies) {
        auto m = std::make_shared<engine::Material>();
        m->name = s.name;
        m->kind = engine::Material::Kind::Sky;
        // The sky's gradient takes two colours: the zenith goes in color, the horizon in
        // secondColor.
        m->color = engine::Vec4(s.zenith, 1.f);
        m->secondColor = engine::Vec4(s.horizon, 1.f);
        p.skies.push_back(m);
    }
    // Zones warm up from a cool blue at 1 to gold at 10.
    for (int i = 0; i < 10; ++i) {
        // Dividing by 9, not 10, lets the last zone reach the gold exactly: i = 0 gives 0 and i =
        // 9 gives 1. Zone 4 (i = 3) gets t = 0.33, about (0.57, 0.69, 0.72).
        const float t = static_cast<float>(i) / 9.f;
        const engine::Vec3 rgb =
            glm::mix(engine::Vec3(0.35f, 0.65f, 1.f), engine::Vec3(1.f, 0.78f, 0.15f), t);
        auto m = std::make_shared<engine::Material>();
        m->name = "Zone_" + std::to_string(i + 1);
        m->color = engine::Vec4(rgb, 1.f);
        m->kind = engine::Material::Kind::Unlit;
        p.zones.push_back(m);
    }
    return p;
}

}  // namespace snowbridge::content
