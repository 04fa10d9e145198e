#pragma once
// A small hand-built world for racer tests: the scene's managers, flat ground, and racers with exactly
// the parts the racer code reaches. The racer template of the game is expected to have this shape:
//
//   Racer          tag "Player", layer "Racer"; PlayerController (or AIPlayer); Rigidbody (kinematic,
//                  no gravity: code moves it); BoxCollider, a trigger around the body: the racer's own
//                  volume, which meets the course's tagged volumes and the other racers' snowballs.
//                  transMove = this object.
//     PosCheckMove (0, 1, 0) player only: where the ground probes start (10 units straight down against
//                  maskCheckMove = "Ground" | "Land").
//     Body         transRotate: turns to face the running direction.
//       Model      anim: Animator (integer "stage", float "slide_stage", state "Idle"; the kick clip
//                  raises "Event_Kick"); CharacterEvent (main = the racer; OLeft and ORight hidden).
//       Snow       objSnow, tag "SnowBall", layer "Racer"; SnowBall (_main = the racer); SphereCollider
//                  trigger (centre (0, 0.5, 0), radius 0.5, so it grows with the scale); its own
//                  kinematic Rigidbody, so that its contacts are its own (not the body's) and still
//                  happen after the finish hands the ball to a carrier; BallDistance; SnowHitManager.
//         SnowRotate  objSnowRotate at (0, 0.5, 0), the centre: rolls about its x axis.
//           SnowModel snowModel: the ball's mesh.
//         SnowTop     transSnowTop at (0, 1, 0).
//         Spray       transRoot at (0, 0.5, 0) and Neo (transNeo) at (0, 1, 0) for SnowHitManager.
//     Trail        objTrail: TrailRenderer.
//     Name         txtName: Text.
//     CamAnchor    transCam.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "content/ContentLayers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "progress/DataManager.h"
#include "racers/BallDistance.h"
#include "racers/CharacterBase.h"
#include "racers/CharacterEvent.h"
#include "racers/PlayerController.h"
#include "racers/ScoreWin.h"
#include "racers/SnowBall.h"
#include "racers/SnowHitManager.h"
#include "services/AdsManager.h"
#include "ui/CanvasManager.h"

namespace snowbridge::testing {

// A computer racer for the base's rules: it writes down the hits it takes and, like the real racers,
// ignores more while it is down.
class DummyRacer : public CharacterBase {
  public:
    struct Hit {
        engine::Ref<engine::GameObject> source;
        bool isSound;
    };
    std::vector<Hit> hits;

    void GetHit(engine::Transform& target, bool isSound) override {
        if (_stage == CharacterStage::Die) return;
        hits.push_back({engine::Ref<engine::GameObject>(target.gameObject()), isSound});
        _stage = CharacterStage::Die;
    }
};

// The model's animator: enough states for the racer code (Idle, a run, and the kick with its event).
inline engine::AnimatorControllerPtr RacerAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        using engine::AnimatorTransition;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddInteger("stage").AddFloat("slide_stage");
        c->AddState("Idle", {"Idle", 1.f, true, {}});
        c->AddState("Run", {"Run", 0.6f, true, {}});
        c->AddState("Kick", {"Kick", 0.8f, false, {{0.4f, "Event_Kick"}}});
        c->AddTransition(
            AnimatorTransition::FromAny("Kick").When("stage", AnimatorTransition::Op::Equals, 6));
        c->AddTransition(AnimatorTransition::FromAny("Run").When("stage", AnimatorTransition::Op::Equals, 1));
        return c;
    }();
    return controller;
}

inline engine::GameObject& Child(engine::GameObject& parent, std::string name,
                                 engine::Vec3 at = engine::Vec3(0.f)) {
    engine::GameObject& g = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    g.transform().setLocalPosition(at);
    return g;
}

// A model as a skin template builds it: the animator and the event receiver with its booster parts.
inline void BuildModel(engine::GameObject& model) {
    model.AddComponent<engine::Animator>(RacerAnimator());
    auto& events = model.AddComponent<CharacterEvent>();
    events.OLeft = Child(model, "BoosterLeft");
    events.ORight = Child(model, "BoosterRight");
    events.OLeft->SetActive(false);
    events.ORight->SetActive(false);
}

inline engine::Rigidbody& KinematicBody(engine::GameObject& g) {
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

class RacerWorld : public ::testing::Test {
  protected:
    RacerWorld() : engine(Config()) {
        content::DefineLayers();
        ScoreWin::score = 0;
        engine::Scene& s = scene();
        engine::GameObject& services = s.CreateGameObject("Services");
        ads = services.AddComponent<AdsManager>();
        ads->IS_TEST_MAP = true;  // The world below is the course.
        services.AddComponent<SoundController>();
        services.AddComponent<VibrationsManager>();
        data = services.AddComponent<DataManager>();

        engine::GameObject& controller = s.CreateGameObject("GameController");
        game = controller.AddComponent<GameManager>();
        game->fx_SnowBreak = fxSnowBreak;
        game->fx_firework = fxFirework;
        s.CreateGameObject("Canvas").AddComponent<CanvasManager>();
        connectors = s.CreateGameObject("ConnectorManager").AddComponent<ConnectorManager>();
        map = s.CreateGameObject("Map").AddComponent<MapManager>();
        joystickObject = s.CreateGameObject("Joystick");
        joystick = joystickObject->AddComponent<engine::Joystick>();
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.echoLog = false;
        c.seed = 7;
        return c;
    }

    engine::Scene& scene() { return engine.scenes().activeScene(); }
    engine::PointerInput& input() { return engine.input(); }
    engine::HeadlessDevice& device() { return static_cast<engine::HeadlessDevice&>(engine.device()); }

    // A solid box whose top is at y = 0, from z0 to z0 + length, centred on x.
    engine::GameObject& Ground(const std::string& name, float z0, float length, float width = 20.f,
                               int layer = content::kLayerGround, float x = 0.f) {
        engine::GameObject& g = scene().CreateGameObject(name);
        g.setLayer(layer);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.center = {x, -0.5f, z0 + length * 0.5f};
        box.size = {width, 1.f, length};
        return g;
    }

    // An island of the course: its ground, listed in the map's islands.
    IsLandManager& Island(const std::string& name, float z0, float length) {
        engine::GameObject& g = Ground(name, z0, length);
        auto& island = g.AddComponent<IsLandManager>();
        map->listIsland.emplace_back(island);
        return island;
    }

    // A static trigger volume with a tag.
    engine::GameObject& Volume(const std::string& tag, engine::Vec3 center, engine::Vec3 size) {
        engine::GameObject& g = scene().CreateGameObject(tag + "Volume");
        g.setTag(tag);
        g.transform().setPosition(center);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return g;
    }

    template <class T>
    T& MakeRacer(const std::string& name, engine::Vec3 at) {
        engine::GameObject& root = scene().CreateGameObject(name);
        root.setTag("Player");
        root.setLayer(content::kLayerRacer);
        root.transform().setPosition(at);
        T& racer = root.AddComponent<T>();
        racer.rigid = KinematicBody(root);
        auto& bodyVolume = root.AddComponent<engine::BoxCollider>();
        bodyVolume.center = {0.f, 0.8f, 0.f};
        bodyVolume.size = {0.6f, 1.6f, 0.6f};
        bodyVolume.isTrigger = true;
        racer.transMove = root;
        racer.speed = 5.f;
        racer.speedSnow = 1.f;
        racer.speedSnowEnd = 2.f;

        engine::GameObject& body = Child(root, "Body");
        racer.transRotate = body;
        engine::GameObject& model = Child(body, "Model");
        BuildModel(model);
        racer.anim = model.GetComponent<engine::Animator>();
        racer.charEvent = model.GetComponent<CharacterEvent>();
        racer.charEvent->main = engine::Ref<CharacterBase>(racer);

        engine::GameObject& snow = Child(body, "Snow", {0.f, 0.f, 0.35f});
        snow.setTag("SnowBall");
        snow.setLayer(content::kLayerRacer);
        snow.AddComponent<SnowBall>()._main = engine::Ref<CharacterBase>(racer);
        auto& ballVolume = snow.AddComponent<engine::SphereCollider>();
        ballVolume.center = {0.f, 0.5f, 0.f};
        ballVolume.radius = 0.5f;
        ballVolume.isTrigger = true;
        KinematicBody(snow);
        snow.AddComponent<BallDistance>();
        racer.objSnow = snow;
        // Hidden and empty, as after set-up.
        snow.transform().setLocalScale(engine::Vec3(0.f));
        snow.SetActive(false);
        engine::GameObject& rotate = Child(snow, "SnowRotate", {0.f, 0.5f, 0.f});
        racer.objSnowRotate = rotate;
        racer.snowModel = Child(rotate, "SnowModel");
        racer.transSnowTop = Child(snow, "SnowTop", {0.f, 1.f, 0.f});
        auto& spray = snow.AddComponent<SnowHitManager>();
        spray.character = engine::Ref<CharacterBase>(racer);
        spray.objSnowHit = snowBit;
        spray.transParent = snow;
        spray.transRoot = Child(snow, "SprayRoot", {0.f, 0.5f, 0.f});
        spray.transNeo = Child(snow, "SprayNeo", {0.f, 1.f, 0.f});

        racer.objTrail = Child(root, "Trail").AddComponent<engine::TrailRenderer>();
        racer.txtName = Child(root, "Name", {0.f, 2.2f, 0.f}).AddComponent<engine::Text>();
        racer.transCam = Child(root, "CamAnchor", {0.f, 6.f, -8.f});

        if constexpr (std::is_base_of_v<PlayerController, T>) {
            racer.posCheckMove = Child(root, "PosCheckMove", {0.f, 1.f, 0.f});
            racer.maskCheckMove =
                engine::Layers::Bit(content::kLayerGround) | engine::Layers::Bit(content::kLayerLand);
            racer.joystick = joystick;
            racer.fx_Booster_Global = Child(root, "BoosterGlobal");
            racer.fx_Booster_Local = Child(root, "BoosterLocal");
            racer.audio_Walk = root.AddComponent<engine::AudioSource>();
            game->player = engine::Ref<PlayerController>(racer);
        }
        return racer;
    }

    // Runs until the game controller is set up, then switches play on.
    void Play() {
        for (int i = 0; i < 10 && !game->isSetupDone; ++i) engine.Step();
        ASSERT_TRUE(game->isSetupDone);
        game->isGamePlaying = true;
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

    static float Scale(const CharacterBase& racer) { return racer.objSnow->transform().localScale().x; }
    static bool SnowShown(const CharacterBase& racer) { return racer.objSnow->activeSelf(); }
    static int AnimStage(const CharacterBase& racer) { return racer.anim->GetInteger("stage"); }
    // Shows the snowball at `scale`, as growth would.
    static void GiveSnow(CharacterBase& racer, float scale) {
        racer.objSnow->SetActive(true);
        racer.objSnow->transform().setLocalScale(engine::Vec3(scale));
    }

    engine::Engine engine;
    engine::TemplatePtr fxSnowBreak = engine::Template::Make("fx_SnowBreak", [](engine::GameObject&) {});
    engine::TemplatePtr fxFirework = engine::Template::Make("fx_firework", [](engine::GameObject&) {});
    engine::TemplatePtr snowBit = engine::Template::Make("SnowBit", [](engine::GameObject&) {});
    engine::Ref<AdsManager> ads;
    engine::Ref<DataManager> data;
    engine::Ref<GameManager> game;
    engine::Ref<ConnectorManager> connectors;
    engine::Ref<MapManager> map;
    engine::Ref<engine::GameObject> joystickObject;
    engine::Ref<engine::Joystick> joystick;
};

}  // namespace snowbridge::testing
