#include "content/EffectTemplates.h"

#include <cmath>

#include "content/Builders.h"
#include "content/Meshes.h"
#include "view/BurstEffect.h"
#include "view/SnowBitHop.h"

namespace snowbridge::content {

namespace {
// Bits laid out on a small sphere, the same every time.
void AddBits(engine::GameObject& root, const engine::MeshPtr& mesh, const engine::MaterialPtr& mat, int count,
             float radius) {
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float a = t * 6.2831853f * 2.618f;
        const float y = 1.f - 2.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        Show(Child(root, "Bit" + std::to_string(i), {std::cos(a) * r * radius, (y * 0.5f + 0.5f) * radius, std::sin(a) * r * radius}),
             mesh, mat);
    }
}
}  // namespace

engine::TemplatePtr MakeSnowBreakTemplate(const Palette& palette) {
    // A puff of snow rather than a blast: many small clumps and a little powder, close round the ball,
    // falling soon. The whole is scaled with the ball that broke.
    engine::MeshPtr clump = meshes::SnowClump(0.1f);
    engine::MeshPtr powder = meshes::SnowClump(0.055f);
    engine::MaterialPtr mat = palette.white;
    return engine::Template::Make("FX_SnowBreak", [clump, powder, mat](engine::GameObject& root) {
        AddBits(root, clump, mat, 16, 0.32f);
        AddBits(root, powder, mat, 12, 0.22f);
        auto& burst = root.AddComponent<BurstEffect>();
        burst.spread = 0.8f;
        burst.gravity = 0.6f;
        burst.duration = 0.7f;
    });
}

engine::TemplatePtr MakeFireworkTemplate(const Palette& palette) {
    engine::MeshPtr spark = meshes::Block({0.1f, 0.1f, 0.1f});
    engine::MaterialPtr mat = palette.firework;
    return engine::Template::Make("FX_Firework", [spark, mat](engine::GameObject& root) {
        AddBits(root, spark, mat, 18, 0.6f);
        auto& burst = root.AddComponent<BurstEffect>();
        burst.spread = 2.2f;
        burst.gravity = 0.8f;
    });
}

engine::TemplatePtr MakeSnowBitTemplate(const Palette& palette) {
    engine::MeshPtr bit = meshes::SnowClump(0.16f);
    engine::MaterialPtr mat = palette.white;
    return engine::Template::Make("FX_SnowBit", [bit, mat](engine::GameObject& root) {
        Show(root, bit, mat);
        root.AddComponent<SnowBitHop>();
    });
}

}  // namespace snowbridge::content
