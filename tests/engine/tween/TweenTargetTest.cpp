/*
 * Checks what ties a tween to its target, link or owner: killing by target, and what happens when
 * one of these is destroyed while the tween runs. A kill fires the kill callback, whereas the
 * death of the target or the shutdown of the engine fires neither complete nor kill. Destroy is
 * deferred, so the tween still gets the next frame, while DestroyImmediate ends it before it can
 * move again. Most tests therefore count steps with care around the destroy and then check that
 * values stopped changing.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Fadeable.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::QuietConfig;
using testing::TweenTest;

class TweenTargetTest : public TweenTest {};

// A component with an alpha, the way a canvas group has one.
struct Panel : Component, Fadeable {
    float value = 1.f;
    float alpha() const override { return value; }
    void setAlpha(float a) override { value = a; }
};

// Has an alpha but is no Component, so a fade has nothing whose lifetime it could follow.
struct NotAComponent : Fadeable {
    float alpha() const override { return 0.f; }
    void setAlpha(float) override {}
};

TEST_F(TweenTargetTest, KillStopsEveryTweenOfOneTargetOnly) {
    Transform& a = Object("a");
    Transform& b = Object("b");
    Tweens::DOMoveX(a, 1.f, 1.f).OnKill(Note("a move kill")).OnComplete(Note("a move complete"));
    Tweens::DOScale(a, 2.f, 1.f).OnKill(Note("a scale kill"));
    Tween other = Tweens::DOMoveX(b, 1.f, 1.f);
    engine.Step(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // Returns how many tweens it ended. Their kill callbacks run in the order the tweens were
    // made, and "a move complete" stays out because nothing was completed.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(calls, (CallLog{"a move kill", "a scale kill"}));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(a.gameObject()));
    EXPECT_TRUE(other.active());
    const float stoppedAt = a.position().x;
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(a.position().x, stoppedAt);
    // Nothing is left to kill on a, so a second call counts none.
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenTargetTest, KillWithCompleteJumpsEveryTweenToItsEnd) {
    Transform& t = Object();
    Tweens::DOMoveX(t, 4.f, 1.f).OnComplete(Note("move complete")).OnKill(Note("move kill"));
    // Still inside its delay of 1 s when killed at 0.25 s, yet it must jump to its end and
    // complete like the one already moving.
    Tweens::DOScale(t, 3.f, 2.f).SetDelay(1.f).OnComplete(Note("scale complete"));
    engine.Step(0.25f);
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    // One tween is finished off, complete and then kill, before the next one is touched.
    EXPECT_EQ(calls, (CallLog{"move complete", "move kill", "scale complete"}));
    EXPECT_FLOAT_EQ(t.position().x, 4.f);
    EXPECT_FLOAT_EQ(t.localScale().y, 3.f);
}

TEST_F(TweenTargetTest, TweenDiesSilentlyWithItsDestroyedTarget) {
    struct Case {
        const char* name;
        bool immediate;
        CallLog expected;
    };
    // A deferred destroy leaves the object until the end of the next frame, so it moves once more.
    for (const Case& c :
         {Case{"deferred", false, {"update", "update"}}, Case{"immediate", true, {"update"}}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        GameObject& object = scene().CreateGameObject(c.name);
        Transform& survivor = Object("survivor");
        // The tween has both a complete and a kill callback, so the expected lists, which hold
        // updates alone, prove that neither fires.
        Tween tween = Tweens::DOPath(object.transform(), {{0, 0, 5}}, 1.f, PathType::CatmullRom)
                          .SetLookAt(0.f)
                          .OnUpdate(Note("update"))
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
        Tween other = Tweens::DOMoveX(survivor, 1.f, 1.f);
        engine.Step(0.25f);
        if (c.immediate)
            DestroyImmediate(object);
        else
            Destroy(object);
        engine.RunFrames(6, 0.25f);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(tween.active());
        // The handle outlives the target, and completing through it must not write to the
        // destroyed transform or log an error.
        tween.Kill(true);
        EXPECT_FALSE(other.active());  // Ran to its end undisturbed.
        EXPECT_FLOAT_EQ(survivor.position().x, 1.f);
        EXPECT_EQ(engine.log().ErrorCount(), 0);
    }
}

TEST_F(TweenTargetTest, TargetDestroyedByAnEarlierTweensCallbackIsNeverTouched) {
    GameObject& doomed = scene().CreateGameObject("doomed");
    Transform& t = Object();
    // Made first, so it updates first and destroys the target just before the later tween's turn
    // in the same frame. Step only once: the callback keeps a reference to doomed, which is gone
    // after the first call.
    Tweens::DOMoveX(t, 1.f, 1.f).OnUpdate([&doomed] { DestroyImmediate(doomed); });
    Tween later = Tweens::DOMove(doomed.transform(), {1, 1, 1}, 1.f).OnUpdate(Note("doomed update"));
    engine.Step(0.25f);  // The sanitizer build catches any touch of the freed transform.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(later.active());
}

TEST_F(TweenTargetTest, CallbackThatDestroysItsOwnTargetEndsItsTween) {
    GameObject& object = scene().CreateGameObject("object");
    Tweens::DOMoveX(object.transform(), 1.f, 0.25f)
        .OnComplete([&] {
            calls.push_back("complete");
            // The target goes while its tween is completing, so the kill callback that would
            // follow is dropped.
            DestroyImmediate(object);
        })
        .OnKill(Note("kill"));
    engine.Step(0.25f);
    EXPECT_EQ(calls, (CallLog{"complete"}));
}

TEST_F(TweenTargetTest, LinkedTweenDiesWithItsLink) {
    Transform& t = Object();
    GameObject& owner = scene().CreateGameObject("owner");
    // The link adds a second lifetime: the target t lives on, but the tween ends with owner.
    Tween tween = Tweens::DOMoveX(t, 1.f, 1.f).SetLink(owner);
    engine.Step(0.25f);
    Destroy(owner);
    engine.Step(0.25f);  // Still there during the frame of the destroy.
    EXPECT_FALSE(tween.active());
    // Read after the tween died; the next step must not change it.
    const float x = t.position().x;
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, x);
}

TEST_F(TweenTargetTest, FadeDrivesTheAlphaAndDiesWithItsComponent) {
    GameObject& object = scene().CreateGameObject("panel");
    Panel& panel = object.AddComponent<Panel>();
    // Alpha goes from 1 to 0 in 1 s, so two frames of 0.25 s leave 0.5.
    Tween fade = Tweens::DOFade(panel, 0.f, 1.f).SetEase(Ease::Linear);
    engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(panel.value, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    EXPECT_FALSE(Tweens::IsTweening(object));  // A fade's target is the component, not the object.
    Destroy(panel);
    engine.RunFrames(2, 0.25f);
    EXPECT_FALSE(fade.active());

    NotAComponent loose;
    // Refused at the call: the handle comes back inactive and the log gets an error.
    EXPECT_FALSE(Tweens::DOFade(loose, 1.f, 1.f).active());
    EXPECT_TRUE(engine.log().HasError("DOFade"));
}

TEST_F(TweenTargetTest, GenericTweenWithAnOwner) {
    GameObject& owner = scene().CreateGameObject("owner");
    float value = 2.f;
    Vec3 vector{0.f};
    Tween number = Tweens::To(
                       owner, [&] { return value; }, [&](float v) { value = v; }, 6.f, 1.f)
                       .SetEase(Ease::Linear);
    // Made without an owner, so Kill(owner) counts 1 and this one runs on to (4, 0, 8).
    Tween free = Tweens::To([&] { return vector; }, [&](Vec3 v) { vector = v; }, Vec3(4, 0, 8), 1.f)
                     .SetEase(Ease::Linear);
    engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 4.f);
    testing::ExpectNear(vector, {2, 0, 4});
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(number.active());
    EXPECT_TRUE(free.active());
    engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 4.f);
    testing::ExpectNear(vector, {4, 0, 8});

    // Dying with the owner: the setter, which would touch what the owner owned, is not called again.
    Tween dying = Tweens::To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 0.f, 1.f);
    // Lets the setter run before the owner goes, so that an unchanged value afterwards means it
    // has stopped.
    engine.Step(0.25f);
    const float before = value;
    DestroyImmediate(owner);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_FALSE(dying.active());
}

// A plain TEST, because it has to create and destroy the engines itself. The list is declared
// outside the block, so callbacks fired during shutdown could still write to it and be noticed.
TEST(TweenShutdownTest, EngineShutdownDropsTweensWithoutCallbacks) {
    CallLog calls;
    {
        Engine engine{QuietConfig()};
        Transform& t = engine.scenes().activeScene().CreateGameObject("t").transform();
        Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1.f).OnKill([&] { calls.push_back("free kill"); });
        Tweens::DOMoveX(t, 1.f, 1.f).OnKill([&] { calls.push_back("move kill"); });
        engine.Step();
    }
    EXPECT_TRUE(calls.empty());
    // A handle that outlived its engine reads as finished.
    Tween stale;
    {
        Engine engine{QuietConfig()};
        stale = Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1.f);
    }
    Engine engine{QuietConfig()};
    // The first tween of its engine, just as stale was in the one before, so a handle that
    // compared only its place in the manager would take the two for the same.
    Tween fresh = Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1.f);
    EXPECT_TRUE(fresh.active());
    EXPECT_FALSE(stale.active());
}

}  // namespace
}  // namespace engine
