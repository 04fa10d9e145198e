#pragma once
// Helpers for the physics tests: boxes and spheres placed in a quiet engine, one fixed step per
// frame, and a component that writes down the trigger contacts it hears.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// Writes "<label>.Enter(<other's object>)" and "<label>.Exit(...)"; the label is the object's name
// unless one is given. The hooks run after the note.
class ContactRecorder : public Component {
  public:
    explicit ContactRecorder(std::shared_ptr<CallLog> log, std::string label = {})
        : log_(std::move(log)), label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("Exit", other);
        if (onExit) onExit(other);
    }

    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

  private:
    void Note(const char* what, Collider& other) {
        log_->push_back((label_.empty() ? name() : label_) + "." + what + "(" + other.name() + ")");
    }
    std::shared_ptr<CallLog> log_;
    std::string label_;
};

class PhysicsTest : public EngineTest {
  protected:
    PhysicsWorld& world() { return engine.physics(); }

    // Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(Clock::kFixedDeltaTime);
    }
    // Takes what was logged so far, leaving the log empty.
    CallLog TakeLog() {
        CallLog out;
        out.swap(*log);
        return out;
    }

    GameObject& Object(const std::string& name, Vec3 position, bool record = true) {
        GameObject& g = scene().CreateGameObject(name);
        g.transform().setPosition(position);
        if (record) g.AddComponent<ContactRecorder>(log);
        return g;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.f), bool trigger = false) {
        BoxCollider& b = Object(name, position).AddComponent<BoxCollider>(Vec3(0.f), size);
        b.isTrigger = trigger;
        return b;
    }
    SphereCollider& Ball(const std::string& name, Vec3 position, float radius = 0.5f, bool trigger = false) {
        SphereCollider& s = Object(name, position).AddComponent<SphereCollider>(Vec3(0.f), radius);
        s.isTrigger = trigger;
        return s;
    }
    static Rigidbody& Kinematic(Component& on) {
        Rigidbody& body = on.gameObject().AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    }
    static Rigidbody& Floating(Component& on) {
        Rigidbody& body = on.gameObject().AddComponent<Rigidbody>();
        body.useGravity = false;
        return body;
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

}  // namespace engine::testing
