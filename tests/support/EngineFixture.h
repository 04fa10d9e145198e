#pragma once
// Shared helpers for engine tests: a quiet engine, and a component that writes down what happens to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::testing {

inline EngineConfig QuietConfig() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

class EngineTest : public ::testing::Test {
  protected:
    Engine engine{QuietConfig()};
    Scene& scene() { return engine.scenes().activeScene(); }
};

using CallLog = std::vector<std::string>;

// Records its lifecycle calls as "<label>.<call>" into a shared log.
class Recorder : public Component {
  public:
    Recorder(std::shared_ptr<CallLog> log, std::string label)
        : log_(std::move(log)), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { log_->push_back(label_ + "." + what); }

  private:
    std::shared_ptr<CallLog> log_;
    std::string label_;
};

}  // namespace engine::testing
