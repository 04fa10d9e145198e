/*
 * Turns bridge specs into templates. Each kind has a builder that makes its meshes once and
 * returns a lambda, which fills a root object with parts, colliders and a bridge component; the
 * meshes are captured, so the bridges built from one template share them. MakeBridgeTemplate picks
 * the builder by kind, and MakeBridgeData runs it over the specs of a course. In every layout the
 * root is the near end at the middle of the lane, z runs towards the far island, and EndPos marks
 * the far end at spec.length and spec.rise.
 */
#include "content/BridgeTemplates.h"

#include <cmath>

#include "bridges/Bridge_Elevator.h"
#include "bridges/Bridge_Ice.h"
#include "bridges/Bridge_IceLand.h"
#include "bridges/Bridge_Ice_Auto.h"
#include "bridges/Bridge_Lava.h"
#include "bridges/Bridge_Normal.h"
#include "bridges/Bridge_NormalStair.h"
#include "bridges/Bridge_Ray.h"
#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/Meshes.h"
#include "engine/physics/BoxCollider.h"
#include "level/Bridge.h"

namespace snowbridge::content {

namespace {

// Used for both the deck's mesh and its collider, so that what is seen and what is stood on stay
// equally thick.
constexpr float kDeckThickness = 0.3f;

// Ice_Bridge is left out on purpose of the test: it is a ride with a builder of its own and never
// reaches the snow-fed code that asks.
bool IsIceKind(BridgeType k) {
    return k == BridgeType::Ice || k == BridgeType::Ice_Auto || k == BridgeType::Ice_x2 ||
           k == BridgeType::Ice_Auto_x2;
}

// The volume a racer is inside of while it is on the bridge, from the near end to the far end.
void AddVolume(engine::GameObject& root, float width, float length, float rise, float startDepth) {
    auto& v = root.AddComponent<engine::BoxCollider>();
    v.isTrigger = true;
    // A positive startDepth limits the volume to a boarding zone at the near end, which is enough
    // for a ride that carries the racer from there. Zero covers the whole bridge: with length 12
    // and rise -2 the centre is at height 0.5 and the box is 5 high, so it reaches from -2 to 3.
    // The absolute value keeps the size positive when the bridge descends.
    if (startDepth > 0.f) {
        v.center = {0.f, 1.5f, startDepth * 0.5f};
        v.size = {width, 3.f, startDepth};
    } else {
        v.center = {0.f, 1.5f + rise * 0.5f, length * 0.5f};
        v.size = {width + 0.6f, 3.f + std::abs(rise), length};
    }
}

void AddPosts(engine::GameObject& root, Bridge& bridge, float laneWidth, const engine::MeshPtr& post,
              const engine::MaterialPtr& mat) {
    // A lane 4 wide puts the posts at x -2.2 and 2.2, just outside the deck.
    for (float side : {-1.f, 1.f}) {
        engine::GameObject& p =
            Child(root, side < 0 ? "PostL" : "PostR", {side * (laneWidth * 0.5f + 0.2f), 0.f, 0.2f});
        bridge.meshColor.emplace_back(Show(p, post, mat));
    }
}

// One coloured part per racer, of which the course builder shows only the owner's.
void AddVariants(engine::GameObject& root, Bridge& bridge, const Palette& pal, engine::MeshPtr mesh,
                 engine::Vec3 at) {
    // The position in meshColor serves as the racer's id when ShowOnlyVariant picks a part, so
    // these go in palette order and nothing else may be added to the list before or between them.
    for (std::size_t i = 0; i < pal.racers.size(); ++i)
        bridge.meshColor.emplace_back(
            Show(Child(root, "Colour_" + std::to_string(i), at), mesh, pal.racers[i]));
}

// The class that serves a snow-fed kind. The longer x2 kinds behave as their single-length kinds.
Bridge& AddSnowFedBridge(engine::GameObject& root, BridgeType kind) {
    switch (kind) {
        case BridgeType::Ice:
        case BridgeType::Ice_x2:
            return root.AddComponent<Bridge_Ice>();
        case BridgeType::Ice_Auto:
        case BridgeType::Ice_Auto_x2:
            return root.AddComponent<Bridge_Ice_Auto>();
        case BridgeType::Lava:
            return root.AddComponent<Bridge_Lava>();
        case BridgeType::Normal_Stair:
            return root.AddComponent<Bridge_NormalStair>();
        // Any kind without a case above gets the plain bridge, so a new snow-fed kind with its own
        // class needs a case here.
        default:
            return root.AddComponent<Bridge_Normal>();
    }
}

engine::Template::Builder SnowFed(BridgeSpec spec, float laneWidth, Palette pal) {
    engine::MeshPtr deck = meshes::Deck(laneWidth, kDeckThickness);
    engine::MeshPtr post = meshes::Post();
    engine::MeshPtr step = meshes::Block({laneWidth, 0.25f, 0.5f});
    engine::MeshPtr pool = meshes::Block({laneWidth + 0.8f, 0.2f, spec.length}, {1.f, 1.f, 1.f, 1.f});
    return [spec, laneWidth, pal, deck, post, step, pool](engine::GameObject& root) {
        Bridge& bridge = AddSnowFedBridge(root, spec.kind);
        bridge.type = spec.kind;
        bridge.maxEnergy = spec.maxEnergy;
        AddVolume(root, laneWidth, spec.length, spec.rise, 0.f);

        // The land stretches along its local z towards the end marker, starting with no length.
        engine::GameObject& land = Child(root, "Land");
        land.setLayer(kLayerLand);
        // Points the land's z axis along the slope, so that growing means changing one scale. With
        // rise 5 and length 12 the line to EndPos is 13 long, and a z scale of 13 brings the
        // land's front edge exactly there.
        land.transform().setLocalRotation(engine::math::LookRotation({0.f, spec.rise, spec.length}));
        land.transform().setLocalScale({1.f, 1.f, 0.f});
        engine::MaterialPtr deckMat = IsIceKind(spec.kind) ? pal.ice : pal.white;
        engine::MeshRenderer& deckRenderer = Show(land, deck, deckMat);
        // This has to be the land's first child: after a crossing the bridge takes child 0 to find
        // the solid collider and switch it off. Other children, such as the stair's marker, must
        // be added later.
        engine::GameObject& landCollider = Child(land, "LandCollider");
        landCollider.setLayer(kLayerLand);
        auto& solid = landCollider.AddComponent<engine::BoxCollider>();
        // The box is given in the land's own unit space: z runs from 0 to 1 and stretches with the
        // land, and y from -0.3 to 0 puts its top level with the land's origin.
        solid.center = {0.f, -kDeckThickness * 0.5f, 0.5f};
        solid.size = {laneWidth, kDeckThickness, 1.f};
        bridge.objLand = land;
        bridge.endPos = Child(root, "EndPos", {0.f, spec.rise, spec.length});

        // An ice deck stays out of the coloured parts; on ice kinds only the posts are listed.
        if (!IsIceKind(spec.kind)) bridge.meshColor.emplace_back(deckRenderer);
        AddPosts(root, bridge, laneWidth, post, pal.white);

        if (auto* stair = dynamic_cast<Bridge_NormalStair*>(&bridge)) {
            // The marker rides on the front of the land; steps appear as it reaches them.
            stair->trigger = Child(land, "Trigger", {0.f, 0.f, 1.f});
            engine::GameObject& steps = Child(root, "Steps");
            // Rounding up keeps the steps at most 1.5 apart along z. A length of 10 gives 7 steps
            // about 1.43 apart, the first at about 0.71, because each one sits in the middle of
            // its equal share of the bridge.
            const int count = static_cast<int>(std::ceil(spec.length / 1.5f));
            for (int i = 0; i < count; ++i) {
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
                engine::GameObject& cube =
                    Child(steps, "Step_" + std::to_string(i), {0.f, spec.rise * t + 0.1f, spec.length * t});
                Show(cube, step, pal.white);
                // Every step starts hidden and enters listCube in order from the near end to the
                // far end.
                cube.SetActive(false);
                stair->listCube.emplace_back(cube);
            }
        }
        if (spec.kind == BridgeType::Lava)
            Show(Child(root, "LavaPool", {0.f, -1.4f, spec.length * 0.5f}), pool, pal.lava);
    };
}

engine::Template::Builder IceSlide(BridgeSpec spec, float laneWidth, Palette pal, IceSlideTunables tunables) {
    engine::MeshPtr ramp = meshes::Block({laneWidth, 0.3f, 1.2f});
    engine::MeshPtr rail = meshes::Block({0.2f, 0.4f, spec.length});
    return [spec, laneWidth, pal, ramp, rail, tunables](engine::GameObject& root) {
        root.setTag("IceBridge");
        auto& bridge = root.AddComponent<Bridge_IceLand>();
        bridge.tunables = tunables;
        bridge.type = spec.kind;
        // The volume covers only the first 2 units.
        AddVolume(root, laneWidth, spec.length, spec.rise, 2.f);
        // Up onto the top of the slide, then down it to the far island.
        const float L = spec.length;
        // The points are in order of travel and their heights are fixed apart from the last. With
        // a length of 20 the slide climbs to 2.7 at z 9, comes down to 1.0 at z 16 and ends at z
        // 21.5, which is 1.5 past the edge so that the racer is set down on the island.
        const engine::Vec3 route[] = {
            {0.f, 0.2f, 1.5f},      {0.f, 1.3f, L * 0.22f}, {0.f, 2.3f, L * 0.36f},    {0.f, 2.7f, L * 0.45f},
            {0.f, 2.2f, L * 0.58f}, {0.f, 1.0f, L * 0.8f},  {0.f, spec.rise, L + 1.5f}};
        engine::GameObject& points = Child(root, "Route");
        for (std::size_t i = 0; i < std::size(route); ++i)
            bridge.listPosRay.emplace_back(Child(points, "R" + std::to_string(i), route[i]));
        engine::GameObject& slide = Child(root, "Slide");
        // Seven points make six pieces, each centred between two neighbours and turned along the
        // line that joins them.
        for (std::size_t i = 0; i + 1 < std::size(route); ++i) {
            engine::GameObject& piece =
                Child(slide, "Piece" + std::to_string(i), (route[i] + route[i + 1]) * 0.5f);
            piece.transform().setLocalRotation(engine::math::LookRotation(route[i + 1] - route[i]));
            // The ramp mesh is 1.2 long, so a gap of 3 needs a z scale of 2.5 to be filled from
            // point to point. The divisor has to follow the mesh's length if that changes.
            piece.transform().setLocalScale({1.f, 1.f, glm::length(route[i + 1] - route[i]) / 1.2f});
            Show(piece, ramp, pal.ice);
        }
        AddVariants(root, bridge, pal, rail, {laneWidth * 0.5f, 0.2f, L * 0.5f});
        bridge.endPos = Child(root, "EndPos", {0.f, spec.rise, L});
    };
}

engine::Template::Builder Elevator(BridgeSpec spec, float laneWidth, Palette pal, ElevatorTunables tunables) {
    engine::MeshPtr floor = meshes::Block({laneWidth, 0.2f, 2.8f});
    engine::MeshPtr wall = meshes::Block({0.15f, 2.4f, 2.8f});
    engine::MeshPtr roof = meshes::Block({laneWidth + 0.2f, 0.2f, 3.f});
    engine::MeshPtr door = meshes::Block({laneWidth - 0.3f, 2.2f, 0.12f});
    engine::MeshPtr track = meshes::Block({laneWidth * 0.6f, 0.3f, spec.length});
    return [spec, laneWidth, pal, floor, wall, roof, door, track, tunables](engine::GameObject& root) {
        root.setTag("Elevator");
        auto& bridge = root.AddComponent<Bridge_Elevator>();
        bridge.tunables = tunables;
        bridge.type = spec.kind;
        AddVolume(root, laneWidth, spec.length, spec.rise, 2.f);
        const float L = spec.length;
        Show(Child(root, "Track", {0.f, -0.5f, L * 0.5f}), track, pal.metal);

        // The floor, walls, doors and coloured roofs are children of the cabin, so moving this one
        // object carries them all. Its floor is 2.8 long and centred at z 1.5, so it spans 0.1 to
        // 2.9.
        engine::GameObject& cabin = Child(root, "Cabin", {0.f, 0.f, 1.5f});
        Show(Child(cabin, "Base", {0.f, -0.1f, 0.f}), floor, pal.metal);
        Show(Child(cabin, "WallL", {-laneWidth * 0.5f, 1.2f, 0.f}), wall, pal.white);
        Show(Child(cabin, "WallR", {laneWidth * 0.5f, 1.2f, 0.f}), wall, pal.white);
        // Doors close at their own origin: the entry door waits slid aside, the exit door in place.
        engine::GameObject& frame1 = Child(cabin, "Door1Frame", {0.f, 1.1f, -1.4f});
        engine::GameObject& door1 = Child(frame1, "Door1", {laneWidth, 0.f, 0.f});
        Show(door1, door, pal.metal);
        // The frame stands in the doorway and the door is its child, so a local position of zero
        // means closed wherever the cabin is.
        engine::GameObject& frame2 = Child(cabin, "Door2Frame", {0.f, 1.1f, 1.4f});
        engine::GameObject& door2 = Child(frame2, "Door2");
        Show(door2, door, pal.metal);
        // The roofs all lie in the same place, one for each racer in palette order, and only one
        // is meant to be seen.
        for (std::size_t i = 0; i < pal.racers.size(); ++i)
            bridge.meshColor.emplace_back(
                Show(Child(cabin, "Colour_" + std::to_string(i), {0.f, 2.5f, 0.f}), roof, pal.racers[i]));

        bridge.transBox = cabin;
        bridge.Door1 = door1;
        bridge.Door2 = door2;
        // Mirrors the start: stopping 1.5 short of the far edge leaves the same 0.1 between the
        // cabin's floor and the island.
        bridge.transEnd = Child(root, "CabinEnd", {0.f, spec.rise, L - 1.5f});
        // Hangs on the root and not on the cabin, so it does not travel when the cabin does.
        engine::GameObject& entryFloor = Child(root, "EntryFloor", {0.f, -0.25f, 1.5f});
        Show(entryFloor, floor, pal.wood);
        bridge.objFloor = entryFloor;
        bridge.endPos = Child(root, "EndPos", {0.f, spec.rise, L});
    };
}

engine::Template::Builder RailCar(BridgeSpec spec, float laneWidth, Palette pal, RailCarTunables tunables) {
    engine::MeshPtr body = meshes::Block({laneWidth * 0.8f, 0.8f, 1.8f});
    engine::MeshPtr rail = meshes::Block({0.15f, 0.15f, 1.f});
    engine::MeshPtr pillar = meshes::Block({0.3f, 1.f, 0.3f});
    // The car that falls away at the end of the ride; the bridge gives it a rigid body when it drops.
    engine::TemplatePtr looseCar = engine::Template::Make(
        "LooseCar", [body, pal](engine::GameObject& root) { Show(root, body, pal.metal); });
    return [spec, laneWidth, pal, body, rail, pillar, looseCar, tunables](engine::GameObject& root) {
        root.setTag("Ray");
        auto& bridge = root.AddComponent<Bridge_Ray>();
        bridge.tunables = tunables;
        bridge.type = spec.kind;
        AddVolume(root, laneWidth, spec.length, spec.rise, 2.f);
        const float L = spec.length;
        // The position in this list decides the run: the car takes points 1 to 3 first and 4 to 6
        // after that. Point 0 only fills the unused place. With a length of 20, run 1 ends at the
        // highest point, at z 10, and run 2 passes 13.2 and 16.6 to stop at 20.5. A point inserted
        // before the fourth would shift the split.
        const engine::Vec3 route[] = {{0.f, 0.f, 0.f},
                                      {0.f, 0.6f, L * 0.17f},
                                      {0.f, 1.4f, L * 0.33f},
                                      {0.f, 2.0f, L * 0.5f},
                                      {0.f, 1.6f, L * 0.66f},
                                      {0.f, 0.8f, L * 0.83f},
                                      {0.f, spec.rise + 0.4f, L + 0.5f}};
        engine::GameObject& points = Child(root, "Rail");
        for (std::size_t i = 0; i < std::size(route); ++i)
            bridge.listPosRay.emplace_back(Child(points, "R" + std::to_string(i), route[i]));
        // Starts at 1 because point 0 is not on the rail, so six points give five pieces.
        for (std::size_t i = 1; i + 1 < std::size(route); ++i) {
            engine::GameObject& piece =
                Child(points, "Piece" + std::to_string(i), (route[i] + route[i + 1]) * 0.5f);
            piece.transform().setLocalRotation(engine::math::LookRotation(route[i + 1] - route[i]));
            // The rail mesh is 1 long, so the distance between the points is the scale itself.
            piece.transform().setLocalScale({1.f, 1.f, glm::length(route[i + 1] - route[i])});
            Show(piece, rail, pal.metal);
        }
        // The body and the seat are separate children of the car: the body can be hidden when the
        // loose copy takes its place while the seat goes on carrying the racer.
        engine::GameObject& car = Child(root, "Car", {0.f, 0.5f, 2.5f});
        bridge.mesh = Show(Child(car, "Body"), body, pal.metal);
        bridge.transCar = car;
        bridge.transPlayer = Child(car, "Seat", {0.f, 0.5f, 0.f});
        // Made from the same mesh and material as the body, so the swap does not change how the
        // car looks.
        bridge.objCar = looseCar;
        // One pillar for each racer, all at the same spot halfway along, in palette order.
        for (std::size_t i = 0; i < pal.racers.size(); ++i)
            bridge.meshColor.emplace_back(Show(
                Child(root, "Colour_" + std::to_string(i), {0.f, 0.f, L * 0.5f}), pillar, pal.racers[i]));
        bridge.endPos = Child(root, "EndPos", {0.f, spec.rise, L});
    };
}

}  // namespace

engine::TemplatePtr MakeBridgeTemplate(const BridgeSpec& spec, float laneWidth, const RideTunables& rides,
                                       const Palette& palette) {
    const std::string name = std::string("Bridge_") + BridgeTypeName(spec.kind);
    // The three rides have their own builders and take their own part of the tunables; every other
    // kind is snow-fed. The builders copy what they are given, so changing the spec, the tunables
    // or the palette later does not reach templates already made.
    switch (spec.kind) {
        case BridgeType::Ice_Bridge:
            return engine::Template::Make(name, IceSlide(spec, laneWidth, palette, rides.iceSlide));
        case BridgeType::Elevator:
            return engine::Template::Make(name, Elevator(spec, laneWidth, palette, rides.elevator));
        case BridgeType::Ray:
            return engine::Template::Make(name, RailCar(spec, laneWidth, palette, rides.railCar));
        default:
            return engine::Template::Make(name, SnowFed(spec, laneWidth, palette));
    }
}

std::shared_ptr<BridgeData> MakeBridgeData(const CourseConfig& config, const Palette& palette) {
    auto data = std::make_shared<BridgeData>();
    // Entries follow the order of the course's list, one for each spec, so a kind listed twice
    // gives two entries and two templates.
    for (const BridgeSpec& spec : config.bridges)
        data->data.push_back({spec.kind, MakeBridgeTemplate(spec, config.laneWidth, config.rides, palette)});
    return data;
}

engine::TemplatePtr MakeArrowTemplate(const Palette& palette) {
    engine::MeshPtr mesh = meshes::Arrow();
    // Copied out of the palette so that the lambda holds the material itself and not a reference
    // to a palette that may be gone when an arrow is built.
    engine::MaterialPtr mat = palette.arrow;
    return engine::Template::Make("Arrow", [mesh, mat](engine::GameObject& root) { Show(root, mesh, mat); });
}

}  // namespace snowbridge::content
