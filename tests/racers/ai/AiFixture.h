#pragma once
// Computer racers on a real course: the "Main" scene at a level with the scene's own computer racers
// taken out, and racers built here with the parts AIPlayer uses, laid out as the game's racer template
// lays them out:
//
//   AIRacer_<n>         AIPlayer; tag "Player"; kinematic Rigidbody; trigger box (its own volume)
//     Body              transRotate: turns with the racer, holds the model and the snowball
//       Model           anim (int "stage", float "slide_stage", state "Idle") and mesh
//       Snow            objSnow at (0, 0, 0.35), hidden at scale 0: tag "SnowBall", trigger sphere and
//                       a kinematic Rigidbody of its own
//         SnowRotate    objSnowRotate
//           SnowModel   snowModel
//         SnowTop       transSnowTop: where the character stands on lava
//     Trail             objTrail
//     Name              txtName
//
// Racer n stands at the near edge of island 0, in line with the lane of id n (ids are handed out in the order
// the racers first run, which is the order they are made in). The scene's player stays; it does not move
// unless steered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "content/GameContent.h"
#include "content/NamesAsset.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "racers/AIPlayer.h"
#include "racers/HumanName.h"
#include "racers/PlayerController.h"
#include "support/GameFixture.h"

namespace snowbridge::testing::ai {

inline std::shared_ptr<const HumanName> ShippedNames() {
    static std::shared_ptr<const HumanName> names = content::LoadHumanName(content::DefaultAssetsDir());
    return names;
}

inline engine::AnimatorControllerPtr RacerController() {
    static engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddInteger("stage").AddFloat("slide_stage");
        c->AddState("Idle", {"Idle", 1.f, true, {}});
        return c;
    }();
    return controller;
}

class AiTest : public testing::GameTest {
  protected:
    static constexpr float kFrame = engine::Engine::kHeadlessStep;

    // The course of `level` with `count` racers of this fixture that have run their first frame (set
    // up, waiting for play).
    void StartRace(int level, int count = 3) {
        StartLevel(level);
        RemoveSceneRacers();
        GameManager::ins->humanName = ShippedNames();
        for (int i = 0; i < count; ++i) AddRacer();
        engine.Step();
    }

    // The scene's own computer racers go, and with them the ids they took.
    void RemoveSceneRacers() {
        for (AIPlayer* ai : engine::FindObjectsOfType<AIPlayer>()) engine::DestroyImmediate(ai->gameObject());
        GameManager::ins->idChar = 1;
    }

    AIPlayer& AddRacer() {
        const int n = static_cast<int>(racers.size()) + 1;
        engine::Scene& scene = engine.scenes().activeScene();
        engine::GameObject& root = scene.CreateGameObject("AIRacer_" + std::to_string(n));
        root.setTag("Player");
        auto& ai = root.AddComponent<AIPlayer>();
        ai.rigid = Kinematic(root);
        auto& volume = root.AddComponent<engine::BoxCollider>();
        volume.center = {0.f, 0.8f, 0.f};
        volume.size = {0.6f, 1.6f, 0.6f};
        volume.isTrigger = true;
        ai.transMove = root;

        engine::GameObject& body = Child(root, "Body");
        ai.transRotate = body;
        engine::GameObject& model = Child(body, "Model");
        ai.anim = model.AddComponent<engine::Animator>(RacerController());
        ai.mesh = model.AddComponent<engine::MeshRenderer>();
        engine::GameObject& snow = Child(body, "Snow", {0.f, 0.f, 0.35f});
        snow.setTag("SnowBall");
        auto& ball = snow.AddComponent<engine::SphereCollider>(engine::Vec3{0.f, 0.5f, 0.f}, 0.5f);
        ball.isTrigger = true;
        Kinematic(snow);
        snow.transform().setLocalScale(engine::Vec3{0.f});
        snow.SetActive(false);
        ai.objSnow = snow;
        engine::GameObject& snowRotate = Child(snow, "SnowRotate", {0.f, 0.5f, 0.f});
        ai.objSnowRotate = snowRotate;
        ai.snowModel = Child(snowRotate, "SnowModel");
        ai.transSnowTop = Child(snow, "SnowTop", {0.f, 1.f, 0.f});
        auto& trail = Child(root, "Trail").AddComponent<engine::TrailRenderer>();
        trail.emitting = false;
        ai.objTrail = trail;
        ai.txtName = Child(root, "Name", {0.f, 2.3f, 0.f}).AddComponent<engine::Text>();

        const MapManager& map = *MapManager::ins;
        root.transform().setPosition({map.LaneX(n), 0.f, -4.f});
        racers.emplace_back(ai);
        return ai;
    }

    // A stand-in for the player, only for what computer racers read of it (its stage and where it is):
    // its object stays inactive, so the player's own routine never runs.
    PlayerController& AddPlayer(int stage, engine::Vec3 position) {
        engine::GameObject& g = engine.scenes().activeScene().CreateGameObject("PlayerStandIn");
        g.SetActive(false);
        g.transform().setPosition(position);
        auto& player = g.AddComponent<PlayerController>();
        player.curStage = stage;
        GameManager::ins->player = player;
        return player;
    }

    // The sound controller and the vibration component (unless the scene has them), with a hit clip
    // to count.
    void AddSound() {
        engine::Scene& scene = engine.scenes().activeScene();
        if (!SoundController::ins) scene.CreateGameObject("Sound").AddComponent<SoundController>();
        if (!VibrationsManager::instance)
            scene.CreateGameObject("Vibration").AddComponent<VibrationsManager>();
        SoundController::ins->hit.Clip = engine::AudioClip::Make("hit", std::vector<float>(441, 0.25f));
    }

    AIPlayer& racer(int n) { return *racers.at(static_cast<std::size_t>(n - 1)); }

    void Play() { GameManager::ins->StartGame(); }

    void Seconds(float s) { engine.RunFrames(Frames(s)); }
    static int Frames(float s) { return static_cast<int>(s / kFrame + 0.5f); }

    // Steps until `done` holds, at most `maxSeconds`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0, n = Frames(maxSeconds); i < n; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }

    static engine::Vec3 Position(const AIPlayer& ai) { return ai.transform().position(); }
    static Bridge& ConnectorOf(const AIPlayer& ai) {
        Bridge* b = ConnectorManager::ins->GetConnector(ai.curStage, ai.idCharacter);
        if (!b) throw std::logic_error("racer has no bridge");
        return *b;
    }
    static engine::Vec3 BridgeStartOf(const AIPlayer& ai) {
        return ConnectorOf(ai).transform().position() - engine::Vec3{0.f, 0.f, 1.f};
    }
    static std::vector<engine::Vec3> IslandPoints(int stage) {
        std::vector<engine::Vec3> out;
        for (const auto& p : MapManager::ins->listIsland.at(static_cast<std::size_t>(stage))->listPos)
            out.push_back(p->transform().position());
        return out;
    }

    std::vector<engine::Ref<AIPlayer>> racers;

  private:
    static engine::Rigidbody& Kinematic(engine::GameObject& g) {
        auto& body = g.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return body;
    }
    static engine::GameObject& Child(engine::GameObject& parent, std::string name,
                                     engine::Vec3 at = engine::Vec3{0.f}) {
        engine::GameObject& g = parent.scene().CreateGameObject(std::move(name), &parent.transform());
        g.transform().setLocalPosition(at);
        return g;
    }
};

}  // namespace snowbridge::testing::ai
