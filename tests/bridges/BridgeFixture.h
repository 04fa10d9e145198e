#pragma once
// Bridges under test with a stand-in racer: a CharacterBase that writes down what the bridges ask of
// it, with a body collider tagged "Player" and a kinematic rigid body so that trigger volumes notice it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/ContentLayers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "racers/CharacterBase.h"
#include "support/EngineFixture.h"

namespace snowbridge::testing {

class TestRacer : public CharacterBase {
  public:
    void SetStage(int stage) override {
        calls.push_back("SetStage " + std::to_string(stage));
        curStage = stage;
    }
    void ResetMove() override { calls.push_back("ResetMove"); }
    bool DegSizeSnowBall(float size) override {
        asked.push_back(size);
        if (snowLeft) charged.push_back(size);
        return snowLeft;
    }
    float totalCharged() const { return std::accumulate(charged.begin(), charged.end(), 0.f); }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int animStage() const { return anim->GetInteger("stage"); }

    // What DegSizeSnowBall answers.
    bool snowLeft = true;
    std::vector<std::string> calls;
    std::vector<float> asked;
    std::vector<float> charged;

  protected:
    // The racer core turns _stage into animator values; here only what the bridges set shows.
    void LateUpdate() override {}
};

inline engine::GameObject& TestChild(engine::GameObject& parent, std::string name, engine::Vec3 local) {
    engine::GameObject& g = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    g.transform().setLocalPosition(local);
    return g;
}

inline engine::AnimatorControllerPtr TestAnimatorController() {
    static engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddInteger("stage");
        c->AddState("Idle", engine::AnimationClip{"Idle", 1.f, true, {}});
        return c;
    }();
    return controller;
}

// A racer standing at `at`, facing +z, its snowball of scale 1 one unit ahead at half a unit up.
inline TestRacer& MakeTestRacer(engine::Scene& scene, int id, engine::Vec3 at,
                                engine::GameObject* parent = nullptr) {
    engine::GameObject& root =
        scene.CreateGameObject("Racer_" + std::to_string(id), parent ? &parent->transform() : nullptr);
    root.transform().setPosition(at);
    root.setTag("Player");
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    root.AddComponent<engine::BoxCollider>(engine::Vec3(0.f, 0.5f, 0.f), engine::Vec3(0.6f, 1.f, 0.6f));
    auto& racer = root.AddComponent<TestRacer>();
    racer.idCharacter = id;
    racer.transMove = root;
    racer.rigid = body;
    engine::GameObject& rotate = TestChild(root, "Rotate", engine::Vec3(0.f));
    racer.transRotate = rotate;
    racer.anim = TestChild(rotate, "Model", engine::Vec3(0.f))
                     .AddComponent<engine::Animator>(TestAnimatorController());
    engine::GameObject& snow = TestChild(rotate, "Snow", {0.f, 0.5f, 1.f});
    racer.objSnow = snow;
    engine::GameObject& roll = TestChild(snow, "SnowRotate", engine::Vec3(0.f));
    racer.objSnowRotate = roll;
    racer.snowModel = TestChild(roll, "SnowModel", engine::Vec3(0.f));
    return racer;
}

// Runs frames until `done` holds; the seconds of game time that took, or -1 after `limit`.
inline double RunUntil(engine::Engine& engine, const std::function<bool()>& done, double limit = 20.0) {
    const double start = engine.clock().time;
    while (!done()) {
        if (engine.clock().time - start > limit) return -1.0;
        engine.Step();
    }
    return engine.clock().time - start;
}

class BridgeTest : public ::testing::Test {
  protected:
    BridgeTest() { content::DefineLayers(); }

    engine::Scene& scene() { return engine.scenes().activeScene(); }
    double now() { return engine.clock().time; }

    engine::GameObject& Child(engine::GameObject& parent, std::string name,
                              engine::Vec3 local = engine::Vec3(0.f)) {
        return TestChild(parent, std::move(name), local);
    }

    TestRacer& MakeRacer(int id, engine::Vec3 at, engine::GameObject* parent = nullptr) {
        return MakeTestRacer(scene(), id, at, parent);
    }

    // A snow-fed bridge at `at` whose end marker sits at `end` from the land's origin, with a trigger
    // volume over the gap and the land (collider as first child) on the "Land" layer.
    template <class T>
    T& MakeSnowFed(int id, engine::Vec3 at, engine::Vec3 end, float maxEnergy, int stepNext = 3,
                   std::function<void(engine::GameObject& root, T& bridge)> extra = {}) {
        auto tpl =
            engine::Template::Make("TestBridge", [this, end, maxEnergy, extra](engine::GameObject& root) {
                auto& bridge = root.AddComponent<T>();
                auto& volume = root.AddComponent<engine::BoxCollider>(engine::Vec3(0.f, 1.5f, end.z * 0.5f),
                                                                      engine::Vec3(3.f, 3.f, end.z));
                volume.isTrigger = true;
                engine::GameObject& land = Child(root, "Land");
                land.setLayer(content::kLayerLand);
                land.transform().setLocalScale({1.f, 1.f, 0.f});
                engine::GameObject& solid = Child(land, "LandCollider");
                solid.setLayer(content::kLayerLand);
                solid.AddComponent<engine::BoxCollider>(engine::Vec3(0.f, -0.15f, 0.5f),
                                                        engine::Vec3(3.f, 0.3f, 1.f));
                bridge.objLand = land;
                bridge.endPos = Child(root, "EndPos", end);
                bridge.maxEnergy = maxEnergy;
                if (extra) extra(root, bridge);
            });
        engine::GameObject& obj = engine::Instantiate(*tpl, at, engine::math::Identity());
        T& bridge = *obj.GetComponent<T>();
        // As the course builder does, after the instantiation.
        bridge.idCharacter = id;
        bridge.stepNext = stepNext;
        return bridge;
    }

    double RunUntil(const std::function<bool()>& done, double limit = 20.0) {
        return testing::RunUntil(engine, done, limit);
    }
    void RunSeconds(double seconds) {
        const double until = now() + seconds;
        while (now() < until - 1e-6) engine.Step();
    }

    engine::Engine engine{engine::testing::QuietConfig()};
};

}  // namespace snowbridge::testing
