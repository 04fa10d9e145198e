/*
 * Checks how scenes are registered, loaded now, at the end of a frame or in the background, and
 * what outlives a load. SetUp registers two small scenes whose recorders share one log, and most
 * tests begin by loading the first of them directly. LoadScene only queues a request, so a test
 * must step the engine before it looks at the result. Ref handles show which objects went with the
 * old scene.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::EngineTest;
using testing::Recorder;

class SceneTest : public EngineTest {
  protected:
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    void SetUp() override {
        // A lambda cannot capture a member by plain copy, so a local copy of the pointer is made
        // for the builders to hold.
        auto log = calls;
        // The order of registration sets the build index: Loading is 0 and Main is 1.
        engine.scenes().AddToBuild("Loading", [log](Scene& s) {
            s.CreateGameObject("loader").AddComponent<Recorder>(log, "loader");
        });
        engine.scenes().AddToBuild(
            "Main", [log](Scene& s) { s.CreateGameObject("game").AddComponent<Recorder>(log, "game"); });
    }
};

TEST_F(SceneTest, ScenesLoadByNameAndByBuildIndexAtTheEndOfTheFrame) {
    engine.scenes().LoadSceneNow(0);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Loading");
    Ref<GameObject> loader = *scene().Find("loader");

    engine.scenes().LoadScene("Main");
    EXPECT_EQ(engine.scenes().activeScene().name(), "Loading");  // Not yet.
    engine.Step();
    EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
    EXPECT_EQ(engine.scenes().activeScene().buildIndex(), 1);
    EXPECT_FALSE(loader);
    EXPECT_NE(scene().Find("game"), nullptr);

    engine.scenes().LoadScene(1);  // Loading a scene again rebuilds it from scratch.
    // The load is queued but has not run, so this is still the old scene's object, and its handle
    // must empty after the step.
    Ref<GameObject> first = *scene().Find("game");
    engine.Step();
    EXPECT_FALSE(first);
    EXPECT_NE(scene().Find("game"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    engine.scenes().LoadSceneNow(0);
    engine.scenes().LoadScene("Nowhere");
    // Only indexes 0 and 1 are registered.
    engine.scenes().LoadScene(7);
    engine.Step();
    EXPECT_EQ(engine.scenes().activeScene().name(), "Loading");
    EXPECT_TRUE(engine.log().HasError("Nowhere"));
}

TEST_F(SceneTest, BackgroundLoadCompletesOnALaterFrame) {
    engine.scenes().LoadSceneNow(0);
    auto op = engine.scenes().LoadSceneAsync("Main");
    EXPECT_FALSE(op->isDone);
    engine.Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Loading");
    // Three further frames leave some slack, so the test does not fix the exact frame on which the
    // load completes.
    engine.RunFrames(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
}

TEST_F(SceneTest, HeldBackActivationWaitsAtNinetyPercent) {
    engine.scenes().LoadSceneNow(0);
    auto op = engine.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Ten frames are well beyond the four that the unhindered load is given above, so only the
    // flag can be holding it back.
    engine.RunFrames(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Main");
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsWithTheirChildren) {
    engine.scenes().LoadSceneNow(0);
    GameObject& keeper = scene().CreateGameObject("keeper");
    GameObject& child = scene().CreateGameObject("child", &keeper.transform());
    child.AddComponent<Recorder>(calls, "kept");
    DontDestroyOnLoad(child);  // Keeps the whole tree, from its root.
    Ref<GameObject> keeperRef = keeper;
    Ref<GameObject> childRef = child;
    // Cleared after the setup, so any kept.Awake found later would be a second one.
    calls->clear();

    engine.scenes().LoadScene("Main");
    engine.Step();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&keeperRef->scene(), &engine.scenes().keptScene());
    EXPECT_EQ(childRef->transform().parent(), &keeperRef->transform());
    // The loader was destroyed; the kept recorder went on without a new Awake.
    EXPECT_NE(std::find(calls->begin(), calls->end(), "loader.OnDestroy"), calls->end());
    EXPECT_EQ(std::find(calls->begin(), calls->end(), "kept.OnDestroy"), calls->end());
    EXPECT_EQ(std::count(calls->begin(), calls->end(), "kept.Awake"), 0);
    // Lookup by name covers the kept scene as well as the active one.
    EXPECT_EQ(FindGameObject("child"), childRef.get());
}

TEST_F(SceneTest, ParentingIntoAnotherSceneMovesTheChild) {
    GameObject& kept = scene().CreateGameObject("kept");
    DontDestroyOnLoad(kept);
    GameObject& g = scene().CreateGameObject("g");
    g.transform().SetParent(&kept.transform());
    EXPECT_EQ(&g.scene(), &engine.scenes().keptScene());
    // The child left the active scene's count when it took a parent in the kept scene.
    EXPECT_EQ(scene().objectCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Makes a new object while its own is being destroyed (as effects left behind do).
struct LeavesSomethingBehind : Component {
    // The new object joins the very scene that is being taken down, so the load has to clear it as
    // well.
    void OnDestroy() override { gameObject().scene().CreateGameObject("left behind"); }
};

TEST_F(SceneTest, LoadingASceneFreesWhatDestroyCallbacksMake) {
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < 3; ++i) scene().CreateGameObject("doomed").AddComponent<LeavesSomethingBehind>();
    engine.scenes().LoadScene("Main");
    engine.Step();
    EXPECT_EQ(scene().Find("left behind"), nullptr);
    // Three doomed objects each left one behind during the load; none of them may be carried over
    // into Main.
    EXPECT_EQ(scene().objectCount(), 1u);  // Only Main's own object.
}

}  // namespace
}  // namespace engine
