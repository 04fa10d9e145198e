/*
 * Pins down when components receive their lifecycle calls, from joining an object to being
 * destroyed, and how activation, enabling, templates, deferred destruction and changes made in
 * mid-frame alter that order. Recorders append labelled entries to one shared log, and a test
 * steps the engine, takes the log and compares it whole. The sequences depend on frame timing:
 * frames last 1/60 s and fixed steps 0.02 s, so a fresh engine's first frame has no FixedUpdate.
 * Adding or removing a Step can therefore change which calls later frames expect.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::EngineTest;
using testing::Recorder;

class LifecycleTest : public EngineTest {
  protected:
    // One log serves all recorders of a test, so calls on different objects keep their order
    // relative to each other.
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    Recorder& Add(GameObject& g, const std::string& label) { return g.AddComponent<Recorder>(calls, label); }
    // Empties the log as it reads it, so each comparison covers only the calls made since the last
    // Take.
    CallLog Take() {
        CallLog out = *calls;
        calls->clear();
        return out;
    }
};

TEST_F(LifecycleTest, FullOrderFromCreationToDestroy) {
    GameObject& g = scene().CreateGameObject("g");
    Add(g, "a");
    EXPECT_EQ(Take(), (CallLog{"a.Awake", "a.OnEnable"}));

    // 1/60 s is less than a fixed step: the first frame has none, the second has one.
    engine.Step();
    EXPECT_EQ(Take(), (CallLog{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (CallLog{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    // 0.05 s of frames so far: the third frame holds the second fixed step.
    Destroy(g);
    EXPECT_TRUE(g.isDestroying());
    EXPECT_TRUE(Take().empty());  // Deferred to the end of the frame; until then it runs as usual.
    engine.Step();
    EXPECT_EQ(Take(), (CallLog{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

// Adds a second recorder while the frame runs.
class Spawner : public Component {
  public:
    explicit Spawner(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void Update() override {
        if (done_) return;
        done_ = true;
        gameObject().scene().CreateGameObject("late").AddComponent<Recorder>(log_, "late");
    }

  private:
    std::shared_ptr<CallLog> log_;
    // Only the first Update spawns, however many frames follow.
    bool done_ = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
    scene().CreateGameObject("spawner").AddComponent<Spawner>(calls);
    engine.Step();
    // Awake and OnEnable run inside AddComponent, in the middle of the frame, while Start waits
    // for the next frame to begin.
    EXPECT_EQ(Take(), (CallLog{"late.Awake", "late.OnEnable"}));
    engine.Step();
    CallLog next = Take();
    ASSERT_FALSE(next.empty());
    // Only the front is compared, because this second frame also brings a fixed step and the
    // updates.
    EXPECT_EQ(next.front(), "late.Start");
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeUntilActivated) {
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    // The child stays active in itself, but an inactive parent is enough to hold back its Awake.
    parent.SetActive(false);
    Add(child, "c");
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    engine.Step();
    EXPECT_TRUE(Take().empty());  // Inactive components get no frame calls.

    parent.SetActive(true);
    EXPECT_EQ(Take(), (CallLog{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (CallLog{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (CallLog{"c.OnEnable"}));  // Awake only once.
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    GameObject& g = scene().CreateGameObject("g");
    // Between BeginBuild and EndBuild the wake calls are held back. Without the pair, Add would
    // log OnEnable before setEnabled(false) could prevent it.
    engine.registry().BeginBuild();
    Recorder& r = Add(g, "r");
    r.setEnabled(false);
    engine.registry().EndBuild();
    EXPECT_EQ(Take(), (CallLog{"r.Awake"}));
    engine.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    r.setEnabled(true);
    EXPECT_EQ(Take(), (CallLog{"r.OnEnable"}));
    engine.Step();
    // Start was not used up while the component was disabled; it comes in the first frame that
    // finds it enabled.
    EXPECT_EQ(Take().front(), "r.Start");
}

struct Configured : Component {
    int speed = 0;
    // Starts at -1 to tell an Awake that never ran from one that ran too early and saw 0.
    int speedSeenInAwake = -1;
    void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(LifecycleTest, TemplatesWakeAfterTheWholeTreeIsBuilt) {
    auto calls2 = calls;
    // The builder runs once for each Instantiate, so the log ends up with two sets of calls from
    // shown and the instances are separate trees.
    TemplatePtr tpl = Template::Make("Racer", [calls2](GameObject& root) {
        root.AddComponent<Configured>().speed = 7;
        GameObject& hidden = root.scene().CreateGameObject("hidden", &root.transform());
        hidden.AddComponent<Recorder>(calls2, "hidden");
        // Switched off only after its recorder was added. It still logs nothing, because waking
        // waits until the builder has finished.
        hidden.SetActive(false);
        GameObject& shown = root.scene().CreateGameObject("shown", &root.transform());
        shown.AddComponent<Recorder>(calls2, "shown");
        root.setTag("Player");
    });
    GameObject& a = Instantiate(*tpl, Vec3{1, 2, 3}, math::Identity());
    GameObject& b = Instantiate(*tpl);
    EXPECT_EQ(a.name(), "Racer");
    EXPECT_EQ(a.GetComponent<Configured>()->speedSeenInAwake, 7);
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
    EXPECT_NE(&a, &b);
    // Inactive children count too: hidden and shown make 2.
    EXPECT_EQ(b.transform().childCount(), 2u);
    EXPECT_EQ(Take(), (CallLog{"shown.Awake", "shown.OnEnable", "shown.Awake", "shown.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectsHandlesReadEmpty) {
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Recorder> rec = Add(child, "c");
    // Drops the Awake and OnEnable entries made by the setup.
    Take();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // Still there until the frame ends.
    engine.Step();
    // Destroying the parent takes the child and the child's component with it, so all three
    // handles empty together.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(rec, nullptr);
    // Testing or comparing an empty handle is harmless; reaching through it logs an error and
    // throws.
    EXPECT_THROW(rec->Note("x"), DeadHandleError);
    EXPECT_TRUE(engine.log().HasError("destroyed object"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

struct Waker : Component {
    Ref<GameObject> target;
    void Update() override {
        // get() returns null for an empty handle instead of throwing, so frames that run before
        // the target is set do nothing here.
        if (GameObject* g = target.get()) g->SetActive(true);
    }
};

TEST_F(LifecycleTest, AComponentShownByAnEarlierOnePastManyIdleOnesUpdatesInTheSameFrame) {
    // The walk passes over long runs of idle components; one that an earlier call wakes still runs.
    Waker& waker = scene().CreateGameObject("waker").AddComponent<Waker>();
    for (int i = 0; i < 100; ++i) {
        GameObject& idle = scene().CreateGameObject("idle");
        Add(idle, "idle");
        idle.SetActive(false);
    }
    GameObject& late = scene().CreateGameObject("late");
    Add(late, "late");
    // Lets late have its Start now, so that the next frame's log shows only the waking and the
    // updates.
    engine.Step();
    late.SetActive(false);
    Take();
    waker.target = late;
    // This frame does hold a fixed step, but it comes before Update, while late is still inactive,
    // so no late.FixedUpdate is expected.
    engine.Step();
    EXPECT_EQ(Take(), (CallLog{"late.OnEnable", "late.Update", "late.LateUpdate"}));
}

struct Hider : Component {
    Ref<GameObject> target;
    void Update() override {
        if (GameObject* g = target.get()) g->SetActive(false);
    }
};

TEST_F(LifecycleTest, AnEarlierCallSeesItsChangeToALaterComponentWhateverTheGapBetweenThem) {
    // Next to each other, within one run of idle ones, and across the end of such a run.
    for (int gap : {0, 1, 61, 62, 63, 64, 65, 130}) {
        SCOPED_TRACE(gap);
        std::vector<Ref<GameObject>> made;
        // Keeps a handle to everything made in this round, so that the end of the loop can clear
        // the scene for the next gap.
        auto make = [&](const char* name) -> GameObject& {
            GameObject& g = scene().CreateGameObject(name);
            made.emplace_back(g);
            return g;
        };
        Waker& waker = make("waker").AddComponent<Waker>();
        Hider& hider = make("hider").AddComponent<Hider>();
        for (int i = 0; i < gap; ++i) {
            GameObject& idle = make("idle");
            Add(idle, "idle");
            idle.SetActive(false);
        }
        GameObject& shown = make("shown");
        Add(shown, "shown");
        GameObject& hidden = make("hidden");
        Add(hidden, "hidden");
        engine.Step();
        shown.SetActive(false);
        Take();
        waker.target = shown;
        hider.target = hidden;
        engine.Step();
        // The engine's clock runs on through all eight rounds. Of the sixteen frames, only the
        // 1st, 7th and 13th hold no fixed step, and each of those is the first of its round, so
        // this second frame has one every time. A further Step in the loop would upset that.
        // hidden gets its FixedUpdate before hider switches it off, and then no Update; shown
        // wakes in time for its own.
        EXPECT_EQ(Take(), (CallLog{"hidden.FixedUpdate", "shown.OnEnable", "hidden.OnDisable", "shown.Update",
                                   "shown.LateUpdate"}));
        for (const Ref<GameObject>& g : made)
            if (GameObject* p = g.get()) DestroyImmediate(*p);
        // Throws away the calls caused by the clean-up, which would otherwise lead the next
        // round's log.
        Take();
    }
}

TEST_F(LifecycleTest, DestroyImmediateDuringAnUpdateIsSafe) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            if (GameObject* v = victim.get()) DestroyImmediate(*v);
        }
    };
    GameObject& killer = scene().CreateGameObject("killer");
    GameObject& victim = scene().CreateGameObject("victim");
    // The killer was created first, so its Update comes before the victim's.
    killer.AddComponent<Killer>().victim = victim;
    Add(victim, "v");  // Updated after the killer.
    Take();
    // Start runs for all waiting components before the first Update, so the victim has started by
    // the time it is killed.
    engine.Step();
    // The victim went before its turn: disabled and destroyed, never updated.
    EXPECT_EQ(Take(), (CallLog{"v.Start", "v.OnDisable", "v.OnDestroy"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& g = scene().CreateGameObject("g");
    Recorder& r = Add(g, "r");
    Ref<GameObject> gRef = g;
    Take();
    Destroy(r);
    EXPECT_EQ(g.GetComponent<Recorder>(), nullptr);  // Already looks gone to lookups.
    engine.Step();
    // Lookups skip the component at once, yet it keeps its frame calls until the end of the frame,
    // where OnDisable and OnDestroy follow.
    EXPECT_EQ(Take(), (CallLog{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(gRef);
    EXPECT_TRUE(g.components().empty());
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
    GameObject& g = scene().CreateGameObject("g");
    Add(g, "r");
    GameObject& off = scene().CreateGameObject("off");
    Add(off, "off");
    // Set inactive before the pause, so it hears neither the pause, the resume nor the quit.
    off.SetActive(false);
    Take();
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.Quit();
    EXPECT_EQ(Take(), (CallLog{"r.Pause", "r.Resume", "r.Quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LifecycleTest, TagsLayersAndLookups) {
    GameObject& root = scene().CreateGameObject("root");
    GameObject& kid = scene().CreateGameObject("kid", &root.transform());
    kid.setTag("SnowBall");
    kid.setLayer(8);
    Add(kid, "k");
    EXPECT_TRUE(kid.CompareTag("SnowBall"));
    EXPECT_EQ(kid.layer(), 8);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    // The search begins at the object itself: root has no Recorder, so the one found is kid's own.
    EXPECT_NE(kid.GetComponentInParent<Recorder>(), nullptr);
    kid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    // Passing true takes in inactive objects as well.
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(FindGameObject("kid"), nullptr);  // Only active objects are found by name.
    EXPECT_EQ(FindGameObject("root"), &root);
}

}  // namespace
}  // namespace engine
