/*
 * Reads the racers' tuning from JSON and makes the templates for the character models, the player
 * and the computer racers. Both racer templates go through BuildRacer, which makes the shared
 * hierarchy of body, model, snowball, trail, name and camera anchor, and wires it into the racer
 * component; each then adds what it alone needs. BuildRacer finds the animator, the torso and the
 * event receiver on the model by type or name, so a model template has to supply them as
 * MakeCharacterModel does.
 */
#include "content/RacerTemplates.h"

#include "content/Builders.h"
#include "content/ContentLayers.h"
#include "content/Meshes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/data/DataError.h"
#include "engine/data/Document.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/Const.h"
#include "i18n/AutoChangeFontTM.h"
#include "racers/AIPlayer.h"
#include "racers/BallDistance.h"
#include "racers/CharacterEvent.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"
#include "racers/SnowHitManager.h"
#include "view/BoosterFx.h"
#include "view/ModelPoser.h"

namespace snowbridge::content {

namespace {

using engine::Vec3;
using engine::Vec4;
using Op = engine::AnimatorTransition::Op;

// Radius of a snowball of scale 1.
constexpr float kSnowRadius = 0.065f;
// What the end screen's camera centres on when this racer wins, and from how far: the chest, a step
// ahead, since a computer racer walks on past the finish line to the end of its path before it stops.
constexpr Vec3 kWinnerChest{0.f, 0.8f, 1.5f};
constexpr float kWinnerViewDistance = 6.f;

// Reads the four values that both sections of the file have. The two numbers given to AsFloat are
// the limits of the accepted range. Unknown fields aren't rejected here, because each section also
// holds fields of its own; the two readers below do that.
RacerTuning ReadTuning(const engine::data::Value& v) {
    RacerTuning t;
    t.speed = v.Member("speed").AsFloat(0.5f, 30.f);
    t.speedSnow = v.Member("speedSnow").AsFloat(0.05f, 10.f);
    t.speedSnowEnd = v.Member("speedSnowEnd").AsFloat(0.05f, 20.f);
    t.timeCreateSnow = v.Member("timeCreateSnow").AsFloat(0.f, 5.f);
    return t;
}

// The player's own values. The list of known fields also names the four that ReadTuning takes from
// the same section; without them a correct file would be refused. A new field needs an entry in
// the list as well as a line that reads it.
PlayerTunables ReadPlayerMoves(const engine::data::Value& v) {
    v.RejectUnknown({"speed", "speedSnow", "speedSnowEnd", "timeCreateSnow", "turnShare", "runFastAfter",
                     "iceRunFastAfter", "iceSpeedFactor", "boosterFactor", "boosterSeconds", "downTime"});
    PlayerTunables t;
    t.turnShare = v.Member("turnShare").AsFloat(0.01f, 1.f);
    t.runFastAfter = v.Member("runFastAfter").AsFloat(0.f, 60.f);
    t.iceRunFastAfter = v.Member("iceRunFastAfter").AsFloat(0.f, 60.f);
    t.iceSpeedFactor = v.Member("iceSpeedFactor").AsFloat(0.1f, 5.f);
    t.boosterFactor = v.Member("boosterFactor").AsFloat(0.1f, 5.f);
    t.boosterSeconds = v.Member("boosterSeconds").AsFloat(0.f, 120.f);
    t.downTime = v.Member("downTime").AsFloat(0.f, 30.f);
    return t;
}

// The computer racers' counterpart, with the same four shared names in its list. Each value is
// checked against its own range alone; nothing here compares, say, speedBase with speedMax.
ComputerTunables ReadComputerMoves(const engine::data::Value& v) {
    v.RejectUnknown({"speed", "speedSnow", "speedSnowEnd", "timeCreateSnow", "startDelay", "downTime",
                     "getUpDelay", "runFastAfter", "iceFactor", "catchUpFactor", "firstLevelSpeed",
                     "speedBase", "speedPerLevel", "speedMax", "hitSoundRange", "breakScale"});
    ComputerTunables t;
    t.startDelay = v.Member("startDelay").AsFloat(0.f, 30.f);
    t.downTime = v.Member("downTime").AsFloat(0.f, 30.f);
    t.getUpDelay = v.Member("getUpDelay").AsFloat(0.f, 30.f);
    t.runFastAfter = v.Member("runFastAfter").AsFloat(0.f, 60.f);
    t.iceFactor = v.Member("iceFactor").AsFloat(0.1f, 5.f);
    t.catchUpFactor = v.Member("catchUpFactor").AsFloat(0.1f, 5.f);
    t.firstLevelSpeed = v.Member("firstLevelSpeed").AsFloat(0.5f, 30.f);
    t.speedBase = v.Member("speedBase").AsFloat(0.f, 30.f);
    t.speedPerLevel = v.Member("speedPerLevel").AsFloat(0.f, 10.f);
    t.speedMax = v.Member("speedMax").AsFloat(0.5f, 30.f);
    t.hitSoundRange = v.Member("hitSoundRange").AsFloat(0.f, 1000.f);
    t.breakScale = v.Member("breakScale").AsFloat(0.f, 10.f);
    return t;
}

// A body that is moved by its transform and not by forces or gravity.
engine::Rigidbody& Kinematic(engine::GameObject& g) {
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

Vec4 Rgb(Vec3 c) {
    return Vec4(c, 1.f);
}

// The parts of the racer shared by the player and the computer racers; see the structure below.
template <class Racer>
Racer& BuildRacer(engine::GameObject& root, const RacerTuning& tuning, const RacerParts& parts,
                  bool standsByGravity) {
    root.setTag(Tags::PLAYER);
    root.setLayer(kLayerRacer);
    Racer& racer = root.AddComponent<Racer>();
    racer.speed = tuning.speed;
    racer.speedSnow = tuning.speedSnow;
    racer.speedSnowEnd = tuning.speedSnowEnd;
    racer.timeCreateSnow = tuning.timeCreateSnow;
    // The player stands on the ground by gravity, which lifts it up ramps and drops it after rides;
    // computer racers are carried by their path tweens. A ride makes either kinematic while it lasts.
    auto& rb = root.AddComponent<engine::Rigidbody>();
    // One flag sets the racer's whole physics. For the player it is true: a dynamic body with
    // gravity and a solid box. For computer racers it is false: a kinematic body without gravity
    // whose box is a trigger.
    rb.isKinematic = !standsByGravity;
    rb.useGravity = standsByGravity;
    rb.friction = 1.f;
    racer.rigid = rb;
    // The racer's own volume: it stands on the ground, meets the course's tagged volumes and the other
    // racers' snowballs. One collider only, so that every volume hears one enter per racer.
    auto& volume = root.AddComponent<engine::BoxCollider>();
    // Centre 0.8 and height 1.6 put the bottom of the box at y = 0, so the root's origin is at the
    // racer's feet.
    volume.center = {0.f, 0.8f, 0.f};
    volume.size = {0.6f, 1.6f, 0.6f};
    volume.isTrigger = !standsByGravity;
    // Moving and turning are split: the root moves, and the Body below it turns. The model and the
    // ball hang under Body and turn with it, while the trail, the name and the camera anchor hang
    // under the root and keep their direction.
    racer.transMove = root;

    engine::GameObject& body = Child(root, "Body");
    racer.transRotate = body;
    engine::GameObject& model = engine::Instantiate(*parts.defaultModel, &body.transform());
    racer.anim = model.GetComponent<engine::Animator>();
    // The coat carries the racer's colour on computer racers.
    if (engine::Transform* torso = model.transform().Find("Torso"))
        racer.mesh = torso->gameObject().GetComponent<engine::MeshRenderer>();
    racer.charEvent = model.GetComponent<CharacterEvent>();
    // Links the model's event receiver back to this racer, so that events fired by the model's
    // clips can reach it.
    if (racer.charEvent) racer.charEvent->main = engine::Ref<CharacterBase>(racer);

    // The ball's radius is kSnowRadius times its scale: at the largest (10) it comes up to the racer's
    // chest and sits just ahead of it, where BallDistance keeps it.
    constexpr float r = kSnowRadius;
    engine::GameObject& snow = Child(body, "Snow", {0.f, 0.f, 0.35f});
    snow.setTag("SnowBall");
    snow.setLayer(kLayerRacer);
    snow.AddComponent<SnowBall>()._main = engine::Ref<CharacterBase>(racer);
    auto& ball = snow.AddComponent<engine::SphereCollider>();
    // The centre is one radius up, so the ball touches the ground at its own origin and grows
    // upwards from there when scaled. At scale 10 its centre is 0.65 up and its top 1.3.
    ball.center = {0.f, r, 0.f};
    ball.radius = r;
    ball.isTrigger = true;
    // Its own body, so its contacts are its own and go on once the finish hands the ball on.
    Kinematic(snow);
    snow.AddComponent<BallDistance>();
    racer.objSnow = snow;
    // The racer starts without a ball: scaled to nothing and switched off.
    snow.transform().setLocalScale(Vec3(0.f));
    snow.SetActive(false);
    // Sits at the ball's centre, so turning it rolls the ball about its middle. Turning the Snow
    // object itself would swing the ball round the point where it touches the ground.
    engine::GameObject& rotate = Child(snow, "SnowRotate", {0.f, r, 0.f});
    racer.objSnowRotate = rotate;
    engine::GameObject& ballModel = Child(rotate, "SnowModel");
    Show(ballModel, engine::Mesh::Sphere(r, 14, 9, "Snowball"), parts.snow);
    racer.snowModel = ballModel;
    // One diameter up, the top of the ball. As a child of Snow it rises as the ball is scaled.
    racer.transSnowTop = Child(snow, "SnowTop", {0.f, 2.f * r, 0.f});
    auto& spray = snow.AddComponent<SnowHitManager>();
    spray.character = engine::Ref<CharacterBase>(racer);
    spray.objSnowHit = parts.snowBit;
    spray.transParent = snow;
    spray.transRoot = Child(snow, "SprayRoot", {0.f, r, 0.f});
    spray.transNeo = Child(snow, "SprayNeo", {0.f, 2.f * r, 0.f});

    auto& trail = Child(root, "Trail", {0.f, 0.02f, 0.f}).AddComponent<engine::TrailRenderer>();
    trail.material = parts.trail;
    trail.width = 0.45f;
    trail.time = 3.f;
    // Nothing is drawn until emission is switched on.
    trail.emitting = false;
    racer.objTrail = trail;
    engine::GameObject& name = Child(root, "Name", {0.f, 2.3f, 0.f});
    racer.txtName = name.AddComponent<engine::Text>();
    // Names may be in any script; the sign takes the language's world font.
    name.AddComponent<AutoChangeFontTM>();
    // The end screen flies the camera here and keeps the race camera's tilt (the rig holds it 10 up and
    // 12 back, looking 4 ahead), so the anchor sits back along that line from the chest: the winner,
    // turned round to cheer, stands in the middle of the picture.
    const Vec3 view = glm::normalize(Vec3(0.f, -10.f, 16.f));
    // The view direction has length 1 after normalising, about (0, -0.53, 0.85). Going back 6
    // along it from the chest at (0, 0.8, 1.5) gives an anchor near (0, 3.98, -3.59), above and
    // behind the racer.
    racer.transCam = Child(root, "CamAnchor", kWinnerChest - view * kWinnerViewDistance);
    return racer;
}

}  // namespace

RacerTunings LoadRacerTunings(const std::filesystem::path& assetsDir) {
    engine::data::Document doc = engine::data::Document::Load(assetsDir / "racers" / "tuning.json");
    const engine::data::Value& root = doc.root();
    root.RejectUnknown({"player", "computer"});
    // These references point into the document, so `doc` has to stay alive until the values have
    // been read.
    const engine::data::Value& player = root.Member("player");
    const engine::data::Value& computer = root.Member("computer");
    // The order must match the members of RacerTunings. The braces also fix the order of reading:
    // the shared values of both sections are checked first, then the fields of the player, then
    // those of the computer racers.
    return {ReadTuning(player), ReadTuning(computer), ReadPlayerMoves(player), ReadComputerMoves(computer)};
}

// The integer "stage" chooses the state, and a racer's animation changes by setting it. The
// transitions start from any state, so no pairs of states need to be linked.
engine::AnimatorControllerPtr MakeRacerAnimator() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddInteger("stage").AddFloat("slide_stage");
    using Clip = engine::AnimationClip;
    c->AddState("Idle", Clip{"Idle", 1.6f, true, {}});
    c->AddState("Run", Clip{"Run", 0.5f, true, {}});
    c->AddState("RunFast", Clip{"RunFast", 0.42f, true, {}});
    c->AddState("Push", Clip{"Push", 0.6f, true, {}});
    // Plays once and fires its event at 1.05 s, just before the end at 1.1 s. An event has to lie
    // within its clip's length to be reached.
    c->AddState("Die", Clip{"Die", 1.1f, false, {{1.05f, "None"}}});
    // The event comes at 0.42 s, partway through the kick, and not at the start or end of the
    // clip.
    c->AddState("Kick", Clip{"Kick", 0.9f, false, {{0.42f, "Event_Kick"}}});
    c->AddState("IceMove", Clip{"IceMove", 0.8f, true, {}});
    c->AddState("IceJump", Clip{"IceJump", 0.6f, false, {}});
    c->AddState("Cheer", Clip{"Cheer", 1.2f, true, {}});
    c->AddState("Boost", Clip{"Boost", 0.36f, true, {}});
    // Two values, 0 and -1, lead to Idle. The numbers have gaps: 4, 9 and 10 have no transition,
    // so setting one of them doesn't start a new state.
    const std::pair<int, const char*> byStage[] = {
        {0, "Idle"}, {-1, "Idle"},   {1, "Run"},     {2, "RunFast"}, {3, "Push"},  {5, "Die"},
        {6, "Kick"}, {7, "IceMove"}, {8, "IceJump"}, {11, "Cheer"},  {12, "Boost"}};
    for (auto [value, state] : byStage)
        c->AddTransition(engine::AnimatorTransition::FromAny(state).When("stage", Op::Equals, value));
    return c;
}

// Builds the meshes once, when the template is made; the racers created from it share them. The
// look's colours are written into the vertices, so one white material serves the whole figure
// apart from the flames. Girth widens the torso and spreads the limbs, head size scales the head
// and hat, and height scales the finished model.
engine::TemplatePtr MakeCharacterModel(const SkinLook& look, engine::AnimatorControllerPtr animator,
                                       const Palette& palette) {
    const float h = look.height, g = look.girth, s = look.headSize;
    auto part = [](auto build) {
        auto m = std::make_shared<engine::Mesh>();
        build(*m);
        return engine::MeshPtr(m);
    };
    const Vec4 coat = Rgb(look.body), accent = Rgb(look.accent), face = Rgb(look.face);
    engine::MeshPtr torso = part([&](engine::Mesh& m) {
        m.AddCylinder({0.f, 0.f, 0.f}, 0.3f * g, 0.62f, 10, coat);
        // A little wider than the coat, 0.33 against 0.3, so that it shows around it.
        m.AddCylinder({0.f, 0.26f, 0.f}, 0.33f * g, 0.12f, 10, accent);  // Scarf.
    });
    engine::MeshPtr head = part([&](engine::Mesh& m) {
        m.AddSphere({0.f, 0.f, 0.f}, 0.26f * s, 12, 8, face);
        // The eyes move with the head's size but keep their own. At head size 1 their centres lie
        // 0.24 from the middle of the head, and with a radius of 0.035 they reach 0.276, just out
        // of the 0.26 sphere. They are on the +z side, which makes that the front.
        m.AddSphere({-0.09f * s, 0.04f * s, 0.22f * s}, 0.035f, 6, 4, {0.1f, 0.1f, 0.12f, 1.f});
        m.AddSphere({0.09f * s, 0.04f * s, 0.22f * s}, 0.035f, 6, 4, {0.1f, 0.1f, 0.12f, 1.f});
    });
    engine::MeshPtr hat = part([&](engine::Mesh& m) {
        // Measured from the centre of the head: Head and Hat are placed at the same height below,
        // so the offset to the crown is part of the mesh.
        const Vec3 top{0.f, 0.2f * s, 0.f};
        // A hat name that matches none of the cases leaves the mesh empty, and the head stays
        // bare.
        if (look.hat == "beanie") {
            m.AddCylinder(top, 0.24f * s, 0.16f, 10, accent);
            m.AddSphere(top + Vec3(0.f, 0.13f, 0.f), 0.07f, 6, 4, coat);
        } else if (look.hat == "cap") {
            m.AddCylinder(top, 0.24f * s, 0.12f, 10, accent);
            m.AddBox(top + Vec3(0.f, -0.04f, 0.22f * s), {0.3f * s, 0.03f, 0.2f}, accent);
        } else if (look.hat == "crown") {
            m.AddCylinder(top, 0.2f * s, 0.1f, 8, {1.f, 0.82f, 0.2f, 1.f});
            for (int i = 0; i < 5; ++i) {
                // A fifth of a full turn in radians, so the five points stand evenly round the
                // crown.
                const float a = static_cast<float>(i) * 1.2566f;
                m.AddBox(top + Vec3(std::sin(a) * 0.17f * s, 0.09f, std::cos(a) * 0.17f * s),
                         {0.05f, 0.1f, 0.05f}, {1.f, 0.82f, 0.2f, 1.f});
            }
        } else if (look.hat == "ears") {
            m.AddSphere({-0.18f * s, 0.22f * s, 0.f}, 0.09f * s, 8, 5, accent);
            m.AddSphere({0.18f * s, 0.22f * s, 0.f}, 0.09f * s, 8, 5, accent);
        } else if (look.hat == "horns") {
            m.AddCylinder({-0.14f * s, 0.26f * s, 0.f}, 0.04f, 0.18f, 6, accent);
            m.AddCylinder({0.14f * s, 0.26f * s, 0.f}, 0.04f, 0.18f, 6, accent);
        }
    });
    engine::MeshPtr arm = part([&](engine::Mesh& m) {
        // The mesh hangs below its origin, from 0.02 above it to 0.38 below, so the arm swings
        // from the shoulder when its object is turned. The leg is made the same way, with the hip
        // as its origin.
        m.AddBox({0.f, -0.18f, 0.f}, {0.12f, 0.4f, 0.12f}, coat);
    });
    engine::MeshPtr leg = part([&](engine::Mesh& m) {
        m.AddBox({0.f, -0.16f, 0.f}, {0.14f, 0.34f, 0.14f}, coat);
        // The boot reaches 0.37 below the hip, which stands at 0.4, so its sole ends 0.03 above
        // the model's origin. It is set forward by 0.04 to give the foot a toe.
        m.AddBox({0.f, -0.33f, 0.04f}, {0.16f, 0.08f, 0.24f}, accent);  // Boot.
    });
    engine::MeshPtr flame = part([](engine::Mesh& m) {
        m.AddSphere({0.f, 0.f, 0.f}, 0.12f, 6, 4, {1.f, 0.6f, 0.15f, 1.f});
    });
    engine::MaterialPtr white = palette.white;
    engine::MaterialPtr glow = palette.booster;
    // The build function copies the numbers and shared pointers it uses, since it can run long
    // after `look` and `palette` are gone.
    return engine::Template::Make("Model_" + look.name, [=](engine::GameObject& root) {
        // Scales the whole model about its feet, so the positions below are written for a height
        // of 1.
        root.transform().setLocalScale(Vec3(h));
        root.AddComponent<engine::Animator>(animator);
        auto& events = root.AddComponent<CharacterEvent>();
        Show(Child(root, "Torso", {0.f, 0.72f, 0.f}), torso, white);
        Show(Child(root, "Head", {0.f, 1.28f, 0.f}), head, white);
        Show(Child(root, "Hat", {0.f, 1.28f, 0.f}), hat, white);
        Show(Child(root, "ArmL", {-0.38f * g, 0.98f, 0.f}), arm, white);
        Show(Child(root, "ArmR", {0.38f * g, 0.98f, 0.f}), arm, white);
        Show(Child(root, "LegL", {-0.13f * g, 0.4f, 0.f}), leg, white);
        Show(Child(root, "LegR", {0.13f * g, 0.4f, 0.f}), leg, white);
        engine::GameObject& left = Child(root, "BoosterLeft", {-0.25f, 0.6f, -0.3f});
        engine::GameObject& right = Child(root, "BoosterRight", {0.25f, 0.6f, -0.3f});
        Show(left, flame, glow);
        Show(right, flame, glow);
        // The flames start switched off; the event receiver gets both so that they can be shown
        // later.
        left.SetActive(false);
        right.SetActive(false);
        events.OLeft = left;
        events.ORight = right;
        root.AddComponent<ModelPoser>();
    });
}

engine::TemplatePtr MakePlayerTemplate(const RacerTuning& tuning, const PlayerTunables& moves,
                                       const RacerParts& parts) {
    // Tuning, moves and parts are copied into the build function, so later changes to the caller's
    // values don't reach this template.
    return engine::Template::Make("Player", [tuning, moves, parts](engine::GameObject& root) {
        auto& racer = BuildRacer<PlayerController>(root, tuning, parts, true);
        racer.tunables = moves;
        racer.posCheckMove = Child(root, "PosCheckMove", {0.f, 1.f, 0.f});
        // Ground and land layers alone: racers and their snowballs are on the racer layer and
        // don't count in this check.
        racer.maskCheckMove = engine::Layers::Bit(kLayerGround) | engine::Layers::Bit(kLayerLand);
        // Wind streaming past the racer, turned with it; and a glowing ring round a big ball's foot.
        engine::GameObject& wind = Child(*racer.transRotate, "BoosterGlobal", {0.f, 0.f, 0.f});
        wind.AddComponent<BoosterFx>();
        // One mesh shared by the six streaks, which differ in position alone.
        const engine::MeshPtr streak = meshes::Block({0.05f, 0.05f, 0.8f});
        const Vec3 places[] = {{-0.55f, 0.4f, 0.6f}, {0.6f, 0.7f, -0.2f}, {-0.4f, 1.2f, -0.9f},
                               {0.45f, 1.5f, 0.3f},  {-0.7f, 0.9f, 0.f},  {0.7f, 0.3f, -1.1f}};
        for (const Vec3& at : places) Show(Child(wind, "Streak", at), streak, parts.booster);
        // As a child of the ball it grows with it: at scale 10 the ring runs from about 0.68 to
        // 1.04, just outside the ball's radius of 0.65. The lift of 0.01 keeps it off the ground
        // plane.
        engine::GameObject& glow = Child(*racer.objSnow, "BoosterLocal", {0.f, 0.01f, 0.f});
        auto& ring = glow.AddComponent<BoosterFx>();
        // The same effect component as the wind, set to turn on the spot instead of streaming.
        ring.streamSpeed = 0.f;
        ring.spin = 120.f;
        Show(glow, meshes::FlatRing(kSnowRadius * 1.05f, kSnowRadius * 1.6f, 24), parts.booster);
        racer.fx_Booster_Global = wind;
        racer.fx_Booster_Local = glow;
        // Both effects are built ready but switched off, so a new player starts without the
        // booster's look.
        racer.fx_Booster_Global->SetActive(false);
        racer.fx_Booster_Local->SetActive(false);
        racer.audio_Walk = root.AddComponent<engine::AudioSource>();
    });
}

engine::TemplatePtr MakeComputerTemplate(const RacerTuning& tuning, const ComputerTunables& moves,
                                         const RacerParts& parts) {
    return engine::Template::Make("Bot", [tuning, moves, parts](engine::GameObject& root) {
        // False makes the body kinematic and its box a trigger. The computer racer needs nothing
        // beyond the shared parts but its own tunables.
        BuildRacer<AIPlayer>(root, tuning, parts, false).tunables = moves;
    });
}

}  // namespace snowbridge::content
