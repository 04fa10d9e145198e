/*
 * Exercises delayed tasks, cached waits, object pooling and single-instance components against a
 * running engine. A frame is 1/60 s of game time at normal scale, and a step also carries out a
 * pending Destroy or scene change. Tests compare addresses to tell a reused object from a new one,
 * and run frames past a due time to show that something did not happen.
 */
#include <gtest/gtest.h>

#include "engine/util/SimplePool.h"
#include "engine/util/SingletonComponent.h"
#include "engine/util/Timer.h"
#include "engine/util/Yielders.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class UtilTest : public EngineTest {};

// Timers and sequences run on a component, so the tests need one that does nothing itself.
struct Owner : Component {};

TEST_F(UtilTest, TimerRunsItsTaskAfterTheDelayInGameTime) {
    Owner& o = scene().CreateGameObject("o").AddComponent<Owner>();
    // Negative stands for not fired yet.
    double firedAt = -1;
    Timer::Schedule(o, 0.5f, [&] { firedAt = engine.clock().time; });
    // At scale 0 a second of running adds no game time, so the task still has its full 0.5 s to
    // wait afterwards.
    Time::setTimeScale(0.f);
    engine.RunFor(1.f);
    EXPECT_LT(firedAt, 0);
    Time::setTimeScale(1.f);
    engine.RunFor(1.f);
    // The task runs within a frame, so it may come up to one frame, 1/60 s, after the delay.
    EXPECT_NEAR(firedAt, 0.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(UtilTest, TimerTaskIsLostWithItsOwner) {
    struct Case {
        const char* what;
        std::function<void(Owner&)> end;
    };
    const Case cases[] = {
        {"owner destroyed", [](Owner& o) { Destroy(o.gameObject()); }},
        {"component destroyed", [](Owner& o) { Destroy(o); }},
        {"sequences stopped", [](Owner& o) { o.StopAllCoroutines(); }},
        {"object hidden", [](Owner& o) { o.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner& o = scene().CreateGameObject("o").AddComponent<Owner>();
        bool ran = false;
        Timer::Schedule(o, 0.2f, [&] { ran = true; });
        // The owner is ended at 0.1 s, halfway to the due time; the run after it goes on to 0.6 s,
        // well past it.
        engine.RunFor(0.1f);
        c.end(o);
        engine.RunFor(0.5f);
        EXPECT_FALSE(ran);
    }
}

TEST_F(UtilTest, YieldersShareOneWaitPerValue) {
    // Equal addresses mean that the wait for a given length is made once and shared.
    EXPECT_EQ(&Yielders::Get(0.3f), &Yielders::Get(0.3f));
    EXPECT_NE(&Yielders::Get(0.3f), &Yielders::Get(0.5f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.5f).seconds, 0.5f);
}

// The sequence holds step by reference across its waits, so the caller's variable must outlive it.
Sequence CachedWait(int& step) {
    co_await Yielders::Get(0.1f);
    step = 1;
    co_await Yielders::FixedUpdate();
    step = 2;
}

TEST_F(UtilTest, CachedWaitsWaitLikeFreshOnes) {
    Owner& o = scene().CreateGameObject("o").AddComponent<Owner>();
    int step = 0;
    o.StartCoroutine(CachedWait(step));
    // Five frames are 0.083 s, just short of the 0.1 s wait.
    engine.RunFrames(5);
    EXPECT_EQ(step, 0);
    engine.Step();  // 0.1 s.
    EXPECT_EQ(step, 1);
    engine.RunFrames(2);  // The next fixed step falls in the second of these.
    EXPECT_EQ(step, 2);
}

// Counts enables, which tells a copy that was put away and used again (2) from a fresh one (1).
struct Counted : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(UtilTest, PoolReusesCopiesThatWerePutAway) {
    TemplatePtr fx = Template::Make("fx", [](GameObject& root) { root.AddComponent<Counted>(); });
    GameObject& a = SimplePool::Spawn(fx, {1, 0, 0}, math::Identity());
    GameObject& b = SimplePool::Spawn(fx, {2, 0, 0}, math::Euler(0, 90, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.transform().position(), Vec3(2, 0, 0));
    EXPECT_EQ(SimplePool::CountAlive(fx), 2u);

    SimplePool::Despawn(a);
    GameObject& c = SimplePool::Spawn(fx, {3, 0, 0}, math::Identity());
    // The copy put away comes back switched on and at its new place. The second enable shows that
    // its component was kept, not built anew.
    EXPECT_EQ(&c, &a);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_EQ(c.transform().position(), Vec3(3, 0, 0));
    EXPECT_EQ(c.GetComponent<Counted>()->enables, 2);

    // The destruction has gone through after the step, and only the copy known as both a and c is
    // left.
    Destroy(b);
    engine.Step();
    EXPECT_EQ(SimplePool::CountAlive(fx), 1u);
    // Another template never hands out this one's copies.
    TemplatePtr other = Template::Make("fx", [](GameObject&) {});
    SimplePool::Despawn(c);
    EXPECT_NE(&SimplePool::Spawn(other, {}, math::Identity()), &c);
}

// Copies that are gone (destroyed, or being destroyed) are passed over wherever they lie, before or after
// the idle ones: the first idle copy in the order they were made is handed out, and the counts and
// putting away never see a gone one.
TEST_F(UtilTest, PoolHandsOutTheFirstIdleCopyPastGoneOnes) {
    TemplatePtr fx = Template::Make("fx", [](GameObject& root) { root.AddComponent<Counted>(); });
    GameObject* copies[6];
    for (GameObject*& g : copies) g = &SimplePool::Spawn(fx, {}, math::Identity());
    Destroy(*copies[0]);
    engine.Step();        // Gone before the idle ones.
    Destroy(*copies[1]);  // Being destroyed, not yet gone.
    SimplePool::Despawn(*copies[3]);
    SimplePool::Despawn(*copies[4]);
    DestroyImmediate(*copies[5]);  // Gone beyond them.
    // Copy 2 is in use, so 3 is the first idle one.
    EXPECT_EQ(&SimplePool::Spawn(fx, {}, math::Identity()), copies[3]);
    EXPECT_EQ(SimplePool::CountInUse(fx), 2u);  // 2 and 3; 1 is on its way out.
    EXPECT_EQ(&SimplePool::Spawn(fx, {}, math::Identity()), copies[4]);
    engine.Step();
    // Copies 2, 3 and 4 are left: 1 is gone by now, and both spawns reused a copy instead of
    // making one.
    EXPECT_EQ(SimplePool::CountAlive(fx), 3u);
    SimplePool::Despawn(*copies[2]);
    EXPECT_FALSE(copies[2]->activeSelf());
    EXPECT_EQ(&SimplePool::Spawn(fx, {}, math::Identity()), copies[2]);
    // Copies 2, 3 and 4 are all in use again, so this one has to be new.
    GameObject& fresh = SimplePool::Spawn(fx, {}, math::Identity());
    EXPECT_NE(&fresh, copies[2]);
    EXPECT_EQ(SimplePool::CountAlive(fx), 4u);
}

TEST_F(UtilTest, HandlesFromACopysLastUseReadEmptyOnceItIsPutAwayOrHandedOutAgain) {
    TemplatePtr fx = Template::Make("fx", [](GameObject& root) { root.AddComponent<Counted>(); });
    GameObject& a = SimplePool::Spawn(fx, {}, math::Identity());
    // A handle follows one use of the copy, not its address: the object lives on in the pool, yet
    // the handle reads empty from here on.
    const Ref<GameObject> first(a);
    SimplePool::Despawn(a);
    EXPECT_FALSE(first) << "put away";
    GameObject& again = SimplePool::Spawn(fx, {}, math::Identity());
    ASSERT_EQ(&again, &a);
    EXPECT_FALSE(first) << "a stale handle must not reach the copy in its next use";
    const Ref<GameObject> second(again);
    EXPECT_EQ(second.get(), &a);

    // Hidden some other way than through the pool: the handle lasts until the copy is handed out again.
    again.SetActive(false);
    EXPECT_EQ(second.get(), &a);
    // An inactive copy counts as idle even if it was never put away. The counts of 1 below show
    // that it was reused and no second one made.
    SimplePool::Spawn(fx, {}, math::Identity());
    EXPECT_FALSE(second);
    EXPECT_EQ(SimplePool::CountAlive(fx), 1u);
    EXPECT_EQ(SimplePool::CountInUse(fx), 1u);

    // An object no pool made is only hidden; its handles stay good.
    GameObject& plain = scene().CreateGameObject("plain");
    const Ref<GameObject> kept(plain);
    SimplePool::Despawn(plain);
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_EQ(kept.get(), &plain);
}

struct Manager : SingletonComponent<Manager> {};

TEST_F(UtilTest, SingletonSlotFollowsItsInstance) {
    EXPECT_FALSE(Manager::Exists());
    GameObject& g = scene().CreateGameObject("m");
    g.AddComponent<Manager>();
    EXPECT_TRUE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), g.GetComponent<Manager>());
    Destroy(g);
    // The step carries out the destruction; after it the slot must read empty, not point at the
    // dead instance.
    engine.Step();
    EXPECT_FALSE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(UtilTest, SingletonSwitchesFromTheEditor) {
    engine.scenes().AddToBuild("A", [](Scene&) {});
    engine.scenes().AddToBuild("B", [](Scene&) {});
    engine.scenes().LoadSceneNow(0);
    // The flags are set in the builder, so a copy already carries them when it is instantiated.
    TemplatePtr kept = Template::Make("kept", [](GameObject& root) {
        auto& m = root.AddComponent<Manager>();
        m.isDontDestroy = true;
    });
    TemplatePtr silent = Template::Make(
        "silent", [](GameObject& root) { root.AddComponent<Manager>().preInstantiate = false; });
    GameObject& k = Instantiate(*kept);
    Instantiate(*silent);
    EXPECT_EQ(Manager::Instance(), k.GetComponent<Manager>());  // The second did not take the slot.
    // LoadScene only asks for the change, which the step carries out, while LoadSceneNow above
    // needed no step. The manager outlives the change because it is held in the kept scene, not in
    // A.
    engine.scenes().LoadScene("B");
    engine.Step();
    EXPECT_TRUE(Manager::Exists());
    EXPECT_EQ(&Manager::Instance()->gameObject().scene(), &engine.scenes().keptScene());
}

}  // namespace
}  // namespace engine
