// A tween that ended leaves nothing behind: its callbacks, and what they hold, are let go within the
// frame, and the manager walks only the tweens still going.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TweenFixture.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using testing::TweenTest;

struct EndCase {
    const char* name;
    // Ends the tween on `target` some way, once it has run a little.
    std::function<void(Tween&, Transform& target)> end;
};

const EndCase kEnds[] = {
    {"RunsOut", [](Tween&, Transform&) {}},
    {"Killed", [](Tween& tween, Transform&) { tween.Kill(); }},
    {"KilledAtItsEnd", [](Tween& tween, Transform&) { tween.Kill(true); }},
    {"KilledThroughItsTarget", [](Tween&, Transform& target) { Tweens::Kill(target); }},
    {"TargetDestroyed", [](Tween&, Transform& target) { Destroy(target.gameObject()); }},
};

class TweenStorageTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenStorageTest, AnEndedTweenLetsGoOfItsCallbacks) {
    Transform& target = Object();
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    Tween tween =
        Tweens::DOMoveX(target, 1.f, 0.5f).OnUpdate([held] { ++*held; }).OnComplete([held] {}).OnKill([held] {
        });
    held.reset();
    engine.RunFrames(3);
    ASSERT_FALSE(watch.expired());

    GetParam().end(tween, target);
    engine.RunFrames(60);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, TweenStorageTest, ::testing::ValuesIn(kEnds),
                         [](const auto& c) { return std::string(c.param.name); });

// Slots freed by ended tweens are taken again; a handle to the tween that had the slot stays dead.
TEST_F(TweenTest, AHandleToAnEndedTweenStaysDeadWhenItsSlotIsTakenAgain) {
    Transform& a = Object("a");
    Transform& b = Object("b");
    Tween first = Tweens::DOMoveX(a, 1.f, 0.1f);
    engine.RunFrames(30);
    ASSERT_FALSE(first.active());

    Tween second = Tweens::DOMoveX(b, 2.f, 1.f);
    first.Kill();
    engine.RunFrames(6);
    EXPECT_TRUE(second.active());
    EXPECT_GT(b.position().x, 0.f);
    EXPECT_FLOAT_EQ(a.position().x, 1.f);
}

}  // namespace
}  // namespace engine
