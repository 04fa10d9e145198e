#include "content/IslandTemplates.h"

#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/EffectTemplates.h"
#include "content/GroundText.h"
#include "content/Meshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "level/IsLandManager.h"
#include "level/LaneGuides.h"
#include "racers/ScoreWin.h"

namespace snowbridge::content {

namespace {

// A digit's height on a score zone.
constexpr float kZoneLabelHeight = 1.5f;

// The walkable body: a solid box whose top is the island's surface at y = 0.
void AddGround(engine::GameObject& root, float width, float length, float depth, engine::MeshPtr mesh,
               const engine::MaterialPtr& material) {
    engine::GameObject& body = Child(root, "Body");
    body.setLayer(kLayerGround);
    Show(body, std::move(mesh), material);
    auto& ground = body.AddComponent<engine::BoxCollider>();
    ground.center = {0.f, -depth * 0.5f, length * 0.5f};
    ground.size = {width, depth, length};
}

// A trigger box, tagged, placed by its centre and size in the island's own space.
void Volume(engine::GameObject& root, const char* name, const char* tag, engine::Vec3 centre,
            engine::Vec3 size) {
    engine::GameObject& v = Child(root, name, centre);
    v.setTag(tag);
    auto& box = v.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
}

// The side walls just inside the edges, so the player slides along them instead of stopping dead
// where the ground ends; with `back`, one across the start too.
void AddWalls(engine::GameObject& root, float width, float length, const WallSpec& w, bool back) {
    const float y = w.height * 0.5f;
    const float side = width * 0.5f - w.thickness * 0.5f;
    Volume(root, "WallLeft", "WL", {-side, y, length * 0.5f}, {w.thickness, w.height, length});
    Volume(root, "WallRight", "WR", {side, y, length * 0.5f}, {w.thickness, w.height, length});
    if (back) Volume(root, "WallBack", "WD", {0.f, y, w.thickness * 0.5f}, {width, w.height, w.thickness});
}

}  // namespace

engine::TemplatePtr MakeIslandTemplate(const IslandSpec& spec, float laneWidth, const Palette& palette,
                                       unsigned seed) {
    engine::MeshPtr mesh = meshes::Island(spec.width, spec.length, spec.depth, seed);
    engine::MeshPtr boosterMesh = meshes::Booster();
    engine::MaterialPtr white = palette.white;
    engine::MaterialPtr boosterMat = palette.booster;
    auto build = [spec, laneWidth, mesh, boosterMesh, white, boosterMat](engine::GameObject& root) {
        auto& island = root.AddComponent<IsLandManager>();
        AddGround(root, spec.width, spec.length, spec.depth, mesh, white);
        engine::GameObject& points = Child(root, "Points");
        for (std::size_t i = 0; i < spec.points.size(); ++i) {
            const engine::Vec2 p = spec.points[i];
            island.listPos.emplace_back(Child(points, "P" + std::to_string(i), {p.x, 0.f, p.y}));
        }
        island.posEnd = Child(root, "PosEnd", {0.f, 0.f, spec.length});
        if (spec.booster) {
            // The holder is what the course builder shows or hides; the pickup inside is what racers touch.
            engine::GameObject& holder =
                Child(root, "BoosterHolder", {spec.booster->x, 1.2f, spec.booster->y});
            engine::GameObject& pickup = Child(holder, "Booster");
            pickup.setTag("Booster");
            Show(pickup, boosterMesh, boosterMat);
            auto& volume = pickup.AddComponent<engine::SphereCollider>();
            volume.radius = 0.9f;
            volume.isTrigger = true;
            island.objBooster = holder;
        }
        if (spec.adsGate) Volume(root, "AdsGate", "ADS", {0.f, 1.5f, *spec.adsGate}, {spec.width, 3.f, 0.6f});
        AddWalls(root, spec.width, spec.length, spec.walls, true);
        auto& guides = root.AddComponent<LaneGuides>();
        guides.width = spec.width;
        guides.length = spec.length;
        guides.laneWidth = laneWidth;
        guides.angle = spec.walls.guideAngle;
        guides.height = spec.walls.height;
    };
    return engine::Template::Make(spec.name, build);
}

engine::TemplatePtr MakeEndIslandTemplate(const EndIslandSpec& spec, const Palette& palette) {
    engine::MeshPtr mesh = meshes::Island(spec.width, spec.length, spec.depth, 4242u);
    engine::MeshPtr stripe = meshes::ZoneStripe(spec.zoneWidth, spec.zoneSpacing);
    // Each zone's multiplier written on it, big enough to read from the camera that follows the ball.
    std::vector<engine::MeshPtr> labels;
    for (int i = 1; i <= 10; ++i)
        labels.push_back(GroundText("x" + std::to_string(i), kZoneLabelHeight, 0.03f));
    engine::MaterialPtr ink =
        engine::Material::Make("ZoneLabel", engine::Vec4(1.f), engine::Material::Kind::Unlit);
    Palette pal = palette;
    return engine::Template::Make(
        "EndIsland", [spec, mesh, stripe, labels, ink, pal](engine::GameObject& root) {
            auto& island = root.AddComponent<IsLandManager>();
            AddGround(root, spec.width, spec.length, spec.depth, mesh, pal.white);

            engine::GameObject& points = Child(root, "Points");
            island.listPos.emplace_back(Child(points, "KickSpot", {spec.kickSpot.x, 0.f, spec.kickSpot.y}));
            for (std::size_t i = 0; i < spec.points.size(); ++i) {
                const engine::Vec2 p = spec.points[i];
                island.listPos.emplace_back(Child(points, "P" + std::to_string(i + 1), {p.x, 0.f, p.y}));
            }
            engine::GameObject& run = Child(root, "FinishRun");
            for (std::size_t i = 0; i < spec.finishRun.size(); ++i)
                island.listPathEndgame.emplace_back(Child(run, "R" + std::to_string(i), spec.finishRun[i]));
            island.posEnd = Child(root, "PosEnd", {0.f, 0.f, spec.length});

            // The big firework at the far end of the run, shown only for the top score: three shells go up
            // one after another from the snow and open over the last zones, within the 2.5 s before the pay.
            engine::GameObject& firework = Child(root, "FireworkEnd", {0.f, 0.f, spec.length - 4.f});
            struct Launch {
                float x, height, spread, delay;
                engine::Vec3 a, b;
            };
            const Launch launches[] = {
                {-2.2f, 5.f, 2.6f, 0.f, {1.f, 0.85f, 0.3f}, {1.f, 0.4f, 0.7f}},
                {2.2f, 5.6f, 2.6f, 0.45f, {0.45f, 0.9f, 1.f}, {1.f, 1.f, 1.f}},
                {0.f, 6.6f, 3.2f, 0.9f, {0.65f, 1.f, 0.4f}, {1.f, 0.85f, 0.3f}},
            };
            for (std::size_t i = 0; i < std::size(launches); ++i) {
                const Launch& l = launches[i];
                FireworkShell shell;
                shell.from = {l.x, 0.f, 0.f};
                shell.burstAt = {0.f, l.height, 0.f};
                shell.spread = l.spread;
                shell.sparkSize = 0.17f;
                shell.sparks = 40;
                shell.delay = l.delay;
                shell.riseTime = 0.4f;
                shell.burstTime = 1.15f;
                shell.colorA = l.a;
                shell.colorB = l.b;
                AddFireworkShell(firework, "Shell" + std::to_string(i), shell);
            }
            firework.SetActive(false);
            island.FireworkEnd = firework;

            AddWalls(root, spec.width, spec.length, spec.walls, false);
            engine::GameObject& endTrigger = Child(root, "EndTrigger", {0.f, 1.5f, spec.endTriggerZ});
            endTrigger.setTag("EndGame");
            auto& finish = endTrigger.AddComponent<engine::BoxCollider>();
            finish.size = {spec.width, 3.f, spec.endTriggerDepth};
            finish.isTrigger = true;

            // Multiplier 1 is nearest the kick spot; a ball that rolls farther meets the higher ones.
            engine::GameObject& zones = Child(root, "ScoreZones");
            for (int i = 0; i < 10; ++i) {
                const float z = spec.zoneFirstZ + spec.zoneSpacing * static_cast<float>(i);
                engine::GameObject& zone = Child(zones, "ScoreZone_" + std::to_string(i + 1), {0.f, 0.f, z});
                zone.AddComponent<ScoreWin>().curScore = i + 1;
                auto& volume = zone.AddComponent<engine::BoxCollider>();
                volume.center = {0.f, 1.f, 0.f};
                volume.size = {spec.zoneWidth, 2.f, spec.zoneDepth};
                volume.isTrigger = true;
                Show(Child(zone, "Stripe"), stripe, pal.zones[static_cast<std::size_t>(i)]);
                // Twice, either side of the ball's line down the middle, so the ball never rolls over ink.
                for (float side : {-1.f, 1.f})
                    Show(Child(zone, side < 0.f ? "LabelLeft" : "LabelRight",
                               {side * spec.zoneWidth * 0.29f, 0.f, 0.f}),
                         labels[static_cast<std::size_t>(i)], ink);
            }
        });
}

}  // namespace snowbridge::content
