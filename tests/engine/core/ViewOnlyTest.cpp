/*
 * Runs the same two components in an engine with a view and in one without, and compares the full
 * order of their calls. Both write to one shared log, so the test sees how their calls interleave
 * as well as which ones are missing.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Recorder;

// Differs from Recorder just in calling itself view only, so a difference between the two in the
// log comes from that answer.
class LookRecorder : public Recorder {
  public:
    using Recorder::Recorder;
    bool viewOnly() const override { return true; }
};

TEST(ViewOnlyTest, WithoutAViewOnlyThePerFrameCallsOfViewOnlyComponentsStop) {
    struct Case {
        bool view;
        CallLog expected;
    };
    // Without a view, look loses Update, LateUpdate and FixedUpdate but keeps Awake, OnEnable and
    // Start. FixedUpdate first appears in the second frame, ahead of that frame's Update.
    const Case cases[] = {
        {true,
         {"play.Awake", "play.OnEnable", "look.Awake", "look.OnEnable", "play.Start", "look.Start",
          "play.Update", "look.Update", "play.LateUpdate", "look.LateUpdate", "play.FixedUpdate",
          "look.FixedUpdate", "play.Update", "look.Update", "play.LateUpdate", "look.LateUpdate",
          "look.OnDisable", "look.OnEnable"}},
        {false,
         {"play.Awake", "play.OnEnable", "look.Awake", "look.OnEnable", "play.Start", "look.Start",
          "play.Update", "play.LateUpdate", "play.FixedUpdate", "play.Update", "play.LateUpdate",
          "look.OnDisable", "look.OnEnable"}},
    };
    for (const Case& c : cases) {
        EngineConfig config = testing::QuietConfig();
        config.view = c.view;
        Engine engine(std::move(config));
        EXPECT_EQ(engine.hasView(), c.view);
        auto calls = std::make_shared<CallLog>();
        GameObject& g = engine.scenes().activeScene().CreateGameObject("g");
        g.AddComponent<Recorder>(calls, "play");
        auto& look = g.AddComponent<LookRecorder>(calls, "look");
        engine.RunFrames(2);
        // Its other calls still come, so it is ready should its object be shown again.
        look.setEnabled(false);
        look.setEnabled(true);
        EXPECT_EQ(*calls, c.expected) << (c.view ? "with a view" : "without a view");
    }
}

}  // namespace
}  // namespace engine
