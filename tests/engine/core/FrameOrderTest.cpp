#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// A recorder that also writes down its first trigger contact, which the physics step raises.
class StageRecorder : public Recorder {
  public:
    using Recorder::Recorder;
    void OnTriggerEnter(Collider&) override {
        if (!touched_) Note("physics");
        touched_ = true;
    }

  private:
    bool touched_ = false;
};

Sequence AfterFixedStep(std::shared_ptr<CallLog> log) {
    co_await NextFixedStep();
    log->push_back("fixed step wait");
}

Sequence AfterFrame(std::shared_ptr<CallLog> log) {
    co_await NextFrame();
    log->push_back("timed sequence");
}

// One frame that holds exactly one fixed step, with something waiting at every stage of it: each stage
// leaves its mark in the order the frame runs them. Game code leans on this order (a sequence that
// waits for the fixed step reads the physics of that step; a tween moves after the sequences that
// started it this frame; the picture is drawn last).
TEST_F(EngineTest, AFrameRunsItsStagesInOrder) {
    auto log = std::make_shared<CallLog>();
    GameObject& racer = scene().CreateGameObject("Racer");
    racer.AddComponent<Rigidbody>().isKinematic = true;
    racer.AddComponent<BoxCollider>(Vec3(0.f), Vec3(1.f));
    StageRecorder& recorder = racer.AddComponent<StageRecorder>(log, "racer");
    GameObject& gate = scene().CreateGameObject("Gate");
    gate.AddComponent<BoxCollider>(Vec3(0.f), Vec3(2.f)).isTrigger = true;

    recorder.StartCoroutine(AfterFixedStep(log));
    recorder.StartCoroutine(AfterFrame(log));
    bool tweened = false;
    float value = 0.f;
    Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.f, 10.f)
        .OnUpdate([log, &tweened] {
            if (!tweened) log->push_back("tween");
            tweened = true;
        });
    engine.setRenderHook([log] { log->push_back("render"); });
    log->clear();  // Awake and OnEnable ran as the components were added.

    engine.Step(Clock::kFixedDeltaTime);
    engine.setRenderHook({});

    EXPECT_EQ(*log, (CallLog{"racer.Start", "racer.FixedUpdate", "racer.physics", "fixed step wait",
                             "racer.Update", "timed sequence", "tween", "racer.LateUpdate", "render"}));
}

}  // namespace
}  // namespace engine::testing
