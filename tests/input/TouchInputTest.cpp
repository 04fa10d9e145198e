// The touch recogniser frame by frame, the camera's screen rays, and the presses that reach elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentLayers.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GlobalSetting.h"
#include "input/Element.h"
#include "input/HandleInput.h"
#include "input/InputManager.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

using engine::Vec2;
using engine::Vec3;

// One pointer event in screen coordinates. Play turns the kind into MouseDown, MouseMove or
// MouseUp on the engine's input.
struct Act {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;
};
// The input of one engine step. All acts are fed in before that step, so a press and its release
// can fall into the same frame.
struct Frame {
    std::vector<Act> acts;
    std::string expect;  // The events of that frame, in order.
    bool popup = false;
};
// A recognition scenario: a fresh manager with this threshold is led through the frames in order,
// so later frames depend on the state the earlier ones left.
struct RecognitionCase {
    const char* name;
    float threshold;
    std::vector<Frame> frames;
};

Act D(float x, float y) {
    return {Act::Down, {x, y}};
}
Act M(float x, float y) {
    return {Act::Move, {x, y}};
}
Act U(float x, float y) {
    return {Act::Up, {x, y}};
}

class TouchTest : public engine::testing::EngineTest {
  protected:
    // The layers are defined first, because the element tests look up "Element" by name to place
    // their targets and need that layer to exist.
    void SetUp() override {
        content::DefineLayers();
        setting = &scene().CreateGameObject("Settings").AddComponent<GlobalSetting>();
    }
    // The threshold is set inside the template, so the instance already has it when it comes to
    // life. That is why dragThresholdSqr can be read right after this returns, with no step in
    // between.
    InputManager& MakeManager(float threshold) {
        auto tpl = engine::Template::Make("InputManager", [threshold](engine::GameObject& root) {
            root.AddComponent<InputManager>().dragThreshold = threshold;
        });
        return *engine::Instantiate(*tpl).GetComponent<InputManager>();
    }
    // Writes the manager's events into the shared log. Coordinates are cut to whole numbers, so a
    // drag at 110.5 reads "drag(110,100)"; the start of a drag carries no position. The listeners
    // hold the fixture's address, so they must not fire after it is gone.
    void Record(InputManager& m) {
        auto note = [this](const char* what) {
            return [this, what](Vec3 p) {
                log.push_back(std::string(what) + "(" + std::to_string(static_cast<int>(p.x)) + "," +
                              std::to_string(static_cast<int>(p.y)) + ")");
            };
        };
        m.OnTouch.Add(note("touch"));
        m.OnStartDrag.Add([this] { log.push_back("start"); });
        m.OnDraging.Add(note("drag"));
        m.OnFinishDrag.Add(note("finish"));
        m.OnTap.Add(note("tap"));
    }
    // Feeds the acts in, sets the popup flag and runs one step. The flag is written on each call,
    // so a frame that leaves it out turns the popup off again. The expected text is not looked at
    // here; comparing it is left to the caller.
    void Play(const Frame& f) {
        for (const Act& a : f.acts) {
            if (a.kind == Act::Down) engine.input().MouseDown(a.at);
            if (a.kind == Act::Move) engine.input().MouseMove(a.at);
            if (a.kind == Act::Up) engine.input().MouseUp(a.at);
        }
        setting->isShowPopup = f.popup;
        engine.Step();
    }
    // Joins the log with spaces and empties it, so the next call returns just what happened since
    // this one.
    std::string Events() {
        std::string out;
        for (const auto& e : log) out += (out.empty() ? "" : " ") + e;
        log.clear();
        return out;
    }

    GlobalSetting* setting = nullptr;
    std::vector<std::string> log;
};

// A press reports a touch, and a release without a drag reports a tap. The frame that crosses the
// threshold reports the start alone, and drag positions follow from the next frame on. A release
// during a drag reports one last drag and then the finish, but a drag begun and released in one
// frame has no drag event between start and finish.
TEST_F(TouchTest, RecognitionFrameByFrame) {
    // The threshold is compared strictly: from (100,100) to (106,108) is 6 and 8, so 36 + 64 =
    // 100, exactly 10 squared and no drag. Moving to 110.5 gives 110.25 and starts one. Distance
    // counts from the press, not from the last move. While the popup flag is held, the frame after
    // the touch gives the tap, and the later move and release give nothing.
    const RecognitionCase cases[] = {
        {"press and release in one frame", 10.f, {{{D(5, 5), U(5, 5)}, "touch(5,5) tap(5,5)"}, {{}, ""}}},
        {"past the threshold and released in one frame",
         10.f,
         {{{D(100, 100)}, "touch(100,100)"},
          {{M(120, 100), U(120, 100)}, "start finish(120,100)"},
          {{}, ""}}},
        {"exactly the threshold is no drag, beyond it is",
         10.f,
         {{{D(100, 100)}, "touch(100,100)"},
          {{M(106, 108)}, ""},
          {{M(110, 100)}, ""},
          {{M(110.5f, 100)}, "start"},
          {{}, "drag(110,100)"},
          {{U(130, 100)}, "drag(130,100) finish(130,100)"}}},
        {"threshold 0: a pointer that stays still taps",
         0.f,
         {{{D(50, 50)}, "touch(50,50)"}, {{}, ""}, {{U(50, 50)}, "tap(50,50)"}}},
        {"threshold 0: any movement drags",
         0.f,
         {{{D(50, 50)}, "touch(50,50)"},
          {{M(50.25f, 50)}, "start"},
          {{U(50.25f, 50)}, "drag(50,50) finish(50,50)"}}},
        {"the popup flag held: touch, then a tap while the finger is still down, no drag",
         10.f,
         {{{D(20, 20)}, "touch(20,20)", true},
          {{}, "tap(20,20)", true},
          {{M(90, 90)}, "", true},
          {{U(90, 90)}, "", true},
          {{D(30, 30)}, "touch(30,30)", true},
          {{U(30, 30)}, "tap(30,30)", true}}},
        {"a popup coming up ends a drag",
         10.f,
         {{{D(0, 0)}, "touch(0,0)"},
          {{M(40, 0)}, "start"},
          {{}, "finish(40,0)", true},
          {{U(40, 0)}, "", true}}},
        {"a release without a press does nothing", 10.f, {{{U(3, 3)}, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputManager& m = MakeManager(c.threshold);
        Record(m);
        int n = 0;
        for (const auto& f : c.frames) {
            Play(f);
            EXPECT_EQ(Events(), f.expect) << "frame " << ++n;
        }
        // The manager has to be gone before the next case makes its own, since a second one beside
        // it would remove itself. The empty frame lets the destruction take effect, and clearing
        // the log keeps anything it caused out of the next case.
        engine::Destroy(m.gameObject());
        Play({});
        log.clear();
    }
}

// Listeners that read inputState depend on this order: a touch sees TOUCHING and a drag start sees
// DRAG, while a tap still sees TOUCHING and a finish still sees DRAG. The state returns to FREE
// after those last two have been told.
TEST_F(TouchTest, SubscribersSeeTheStateChangedBeforeTouchAndDragButAfterTapAndFinish) {
    InputManager& m = MakeManager(5.f);
    std::vector<INPUT_STATE> seen;
    m.OnTouch.Add([&](Vec3) { seen.push_back(m.inputState); });
    m.OnStartDrag.Add([&] { seen.push_back(m.inputState); });
    m.OnFinishDrag.Add([&](Vec3) { seen.push_back(m.inputState); });
    m.OnTap.Add([&](Vec3) { seen.push_back(m.inputState); });
    Play({{D(0, 0), U(0, 0)}, ""});
    Play({{D(0, 0)}, ""});
    // A move of 9 against a threshold of 5 starts the drag, and the release in the same frame ends
    // it, so start and finish both land in the list from one step.
    Play({{M(9, 0), U(9, 0)}, ""});
    EXPECT_EQ(seen, (std::vector<INPUT_STATE>{INPUT_STATE::TOUCHING, INPUT_STATE::TOUCHING,
                                              INPUT_STATE::TOUCHING, INPUT_STATE::DRAG, INPUT_STATE::DRAG}));
    EXPECT_EQ(m.inputState, INPUT_STATE::FREE);
}

TEST_F(TouchTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsListeners) {
    InputManager& first = MakeManager(5.f);
    Record(first);
    EXPECT_FLOAT_EQ(first.dragThresholdSqr, 25.f);
    MakeManager(1.f);
    // The duplicate is counted after a step, which gives its removal time to take effect.
    engine.Step();
    EXPECT_EQ(engine::FindObjectsOfType<InputManager>().size(), 1u);
    Play({{D(1, 1), U(1, 1)}, ""});
    EXPECT_EQ(Events(), "touch(1,1) tap(1,1)");
}

TEST_F(TouchTest, ScreenPointsBecomeRaysThroughTheViewport) {
    engine.device().setScreenSize(100, 200);
    auto& cam = scene().CreateGameObject("Cam").AddComponent<engine::Camera>();
    cam.fieldOfView = 90.f;
    cam.nearClip = 1.f;
    struct Case {
        const char* name;
        engine::ViewportRect rect;
        Vec3 screen;
        Vec3 direction;  // Not normalised.
    };
    // The field of view of 90 degrees is vertical, so half the height at distance 1 is tan 45 = 1,
    // and the 100 by 200 screen makes half the width 0.5. The top right corner is therefore (0.5,
    // 1, 1). The upper-half viewport covers y 100 to 200, so its centre is at y = 150 and its
    // shape is square.
    const Case cases[] = {
        {"centre", {}, {50, 100, 0}, {0, 0, 1}},
        {"top right corner", {}, {100, 200, 0}, {0.5f, 1, 1}},
        {"bottom left corner", {}, {0, 0, 0}, {-0.5f, -1, 1}},
        {"centre of an upper-half viewport", {0, 0.5f, 1, 0.5f}, {50, 150, 0}, {0, 0, 1}},
        {"top of an upper-half viewport", {0, 0.5f, 1, 0.5f}, {50, 200, 0}, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cam.rect = c.rect;
        const engine::Ray ray = cam.ScreenPointToRay(c.screen);
        const Vec3 want = glm::normalize(c.direction);
        EXPECT_NEAR(ray.direction.x, want.x, 1e-5f);
        EXPECT_NEAR(ray.direction.y, want.y, 1e-5f);
        EXPECT_NEAR(ray.direction.z, want.z, 1e-5f);
        EXPECT_NEAR(ray.origin.z, 1.f, 1e-5f);  // On the near plane.
    }
    // Back to the whole screen, so that (50, 100) is the centre again and the ray shows the
    // camera's own direction.
    cam.rect = {};
    cam.transform().setEulerAngles({0.f, 90.f, 0.f});  // Looking along +x.
    EXPECT_NEAR(cam.ScreenPointToRay(Vec3{50, 100, 0}).direction.x, 1.f, 1e-5f);
}

// Counts its presses in place of acting on them, so a test can tell one press from none or from
// two.
class CountingElement : public Element {
  public:
    int presses = 0;
    void Action() override { ++presses; }
};

// A press needs all of these at once: a collider under the finger, the tag, the layer and an
// element on the object. Each failing case takes away one of them.
TEST_F(TouchTest, ATouchPressesOnlyATaggedElementOnTheElementLayer) {
    engine.device().setScreenSize(100, 200);
    auto& camObject = scene().CreateGameObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    InputManager& m = MakeManager(10.f);
    auto& handler = scene().CreateGameObject("Handle").AddComponent<HandleInput>();
    handler.manager = m;
    // The handler is checked after one step, once its start-up has had a chance to run.
    engine.Step();
    ASSERT_TRUE(handler.isActive);

    struct Case {
        const char* name;
        const char* tag;
        int layer;
        bool element;
        Vec2 at;
        int presses;
    };
    const int kElement = engine::Layers::NameToLayer("Element");
    const Case cases[] = {
        {"a tagged element on its layer", "Element", kElement, true, {50, 100}, 1},
        {"nothing under the finger", "Element", kElement, true, {2, 2}, 0},
        {"an object without the tag", "Untagged", kElement, true, {50, 100}, 0},
        {"another layer", "Element", engine::Layers::kDefault, true, {50, 100}, 0},
        {"no element on it", "Element", kElement, false, {50, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& target = scene().CreateGameObject("Target");
        // The camera stands at the origin looking along +z, so the ray through the screen centre
        // (50, 100) meets this box, while the one through (2, 2) passes it by.
        target.transform().setPosition({0.f, 0.f, 10.f});
        target.setTag(c.tag);
        target.setLayer(c.layer);
        // A trigger collider has to be hit by the ray as well; the first case would count no press
        // otherwise.
        target.AddComponent<engine::BoxCollider>().isTrigger = true;
        // Without an element there is nothing to count, so that case checks just that the touch
        // passes without trouble.
        CountingElement* element = c.element ? &target.AddComponent<CountingElement>() : nullptr;
        Play({{D(c.at.x, c.at.y), U(c.at.x, c.at.y)}, ""});
        if (element) {
            EXPECT_EQ(element->presses, c.presses);
        }
        // Removed at once, since the next target is put on the same spot and a leftover one could
        // take its press.
        engine::DestroyImmediate(target);
    }
}

TEST_F(TouchTest, ADeactivatedHandlerHearsTouchesButPressesNothingUntilActiveAgain) {
    engine.device().setScreenSize(100, 200);
    auto& camObject = scene().CreateGameObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.AddComponent<engine::Camera>();
    InputManager& m = MakeManager(10.f);
    Record(m);
    // No manager is assigned here, unlike in the test above, yet the later press arrives: the
    // handler finds the manager by itself.
    auto& handler = scene().CreateGameObject("Handle").AddComponent<HandleInput>();
    auto& target = scene().CreateGameObject("Target");
    target.transform().setPosition({0.f, 0.f, 10.f});
    target.setTag("Element");
    target.setLayer(engine::Layers::NameToLayer("Element"));
    target.AddComponent<engine::BoxCollider>();
    auto& element = target.AddComponent<CountingElement>();
    engine.Step();

    // The recogniser goes on reporting touches to its other listeners; it is the handler that
    // holds the press back.
    handler.Deactive();
    Play({{D(50, 100), U(50, 100)}, ""});
    EXPECT_EQ(Events(), "touch(50,100) tap(50,100)");
    EXPECT_EQ(element.presses, 0);
    handler.Active();
    Play({{D(50, 100), U(50, 100)}, ""});
    EXPECT_EQ(element.presses, 1);
    // Gone, it no longer listens.
    engine::DestroyImmediate(handler.gameObject());
    Play({{D(50, 100), U(50, 100)}, ""});
    EXPECT_EQ(element.presses, 1);
    // The one listener left is the recorder's, so the handler took its own away when it was
    // destroyed.
    EXPECT_EQ(m.OnTouch.listenerCount(), 1u);
}

}  // namespace
}  // namespace snowbridge
