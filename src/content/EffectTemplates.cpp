#include "content/EffectTemplates.h"

#include <cmath>

#include "content/Builders.h"
#include "content/Meshes.h"
#include "view/BurstEffect.h"
#include "view/FireworkBurst.h"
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
        Show(Child(root, "Bit" + std::to_string(i),
                   {std::cos(a) * r * radius, (y * 0.5f + 0.5f) * radius, std::sin(a) * r * radius}),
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

void AddFireworkShell(engine::GameObject& parent, const std::string& name, const FireworkShell& shell) {
    engine::GameObject& root = Child(parent, name, shell.from);
    auto& fx = root.AddComponent<FireworkBurst>();
    fx.delay = shell.delay;
    fx.riseTime = shell.riseTime;
    fx.burstTime = shell.burstTime;
    fx.burstAt = shell.burstAt;
    fx.lean = shell.lean;
    fx.spread = shell.spread;
    fx.sag = shell.spread * 0.3f;
    // Glowing colours of its own, so that fading this shell fades nothing else.
    auto ink = [&fx](const char* label, engine::Vec3 rgb) {
        auto m = std::make_shared<engine::Material>();
        m->name = label;
        m->color = engine::Vec4(rgb, 1.f);
        m->kind = engine::Material::Kind::Unlit;
        fx.inks.push_back(m);
        return engine::MaterialPtr(m);
    };
    const engine::MaterialPtr a = ink("FireworkA", shell.colorA), b = ink("FireworkB", shell.colorB);
    const engine::MaterialPtr glow =
        engine::Material::Make("FireworkRocket", {1.f, 0.95f, 0.8f, 1.f}, engine::Material::Kind::Unlit);
    const engine::MeshPtr spark = engine::Mesh::Sphere(shell.sparkSize, 6, 4, "Spark");

    // The rocket: a hot head with a short tail of embers below it.
    engine::GameObject& rocket = Child(root, "Rocket");
    Show(rocket, spark, glow);
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject& ember =
            Child(rocket, "Ember" + std::to_string(i),
                  -glm::normalize(shell.burstAt) * (shell.sparkSize * 2.2f * static_cast<float>(i)));
        ember.transform().setLocalScale(engine::Vec3(1.f - 0.22f * static_cast<float>(i)));
        Show(ember, spark, glow);
    }
    rocket.SetActive(false);
    fx.rocket = rocket;

    // Sparks evenly round a sphere, every other one a little slower, in two colours.
    engine::GameObject& burst = Child(root, "Burst");
    for (int i = 0; i < shell.sparks; ++i) {
        const float n = static_cast<float>(shell.sparks);
        const float y = 1.f - 2.f * (static_cast<float>(i) + 0.5f) / n;
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        const float turn = static_cast<float>(i) * 2.3999632f;  // The golden angle.
        const float speed = i % 2 == 0 ? 1.f : 0.72f;
        Show(Child(burst, "Spark" + std::to_string(i),
                   engine::Vec3(std::cos(turn) * r, y, std::sin(turn) * r) * speed),
             spark, i % 2 == 0 ? a : b);
    }
    burst.SetActive(false);
    fx.burst = burst;
}

engine::TemplatePtr MakeFireworkTemplate(const Palette&) {
    return engine::Template::Make("FX_Firework", [](engine::GameObject& root) {
        // Spawned at the ball's height and scaled up six times: the shell opens well above the ball and
        // to its side, so the ball stays in sight.
        FireworkShell shell;
        shell.burstAt = {0.f, 1.f, 0.f};
        shell.lean = 0.25f;
        shell.spread = 0.42f;
        shell.sparkSize = 0.028f;
        // Mostly played out within the second before the pay; the fade after it covers the rest.
        shell.riseTime = 0.25f;
        shell.burstTime = 0.9f;
        AddFireworkShell(root, "Shell", shell);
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
