#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FindObjects.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::EngineTest;
using testing::Recorder;

// A second kind, so a kept list of one type is seen not to take the other's.
class Marker : public Component {};

class FindObjectsTest : public EngineTest {
  protected:
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    Recorder& Add(const char* name) {
        return scene().CreateGameObject(name).AddComponent<Recorder>(log, name);
    }
};

// The lookup keeps what it found between calls; every change of who exists must show at once.
TEST_F(FindObjectsTest, LookupsSeeComponentsJoinLeaveAndHideAtOnce) {
    Recorder& a = Add("a");
    scene().CreateGameObject("m").AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);

    Recorder& b = Add("b");
    auto found = FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &a);  // Creation order.
    EXPECT_EQ(found[1], &b);

    b.gameObject().SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>(false).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);

    DestroyImmediate(a.gameObject());
    found = FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &b);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}

// While nobody leaves, the lookup takes in only the newcomers; once some leave and the registry closes
// the holes they left, later newcomers land where the gone ones were (more of them than there were
// before) and must be found all the same.
TEST_F(FindObjectsTest, NewcomersAreFoundAfterTheGoneOnesHolesAreClosed) {
    std::vector<GameObject*> many;
    for (int i = 0; i < 200; ++i) many.push_back(&scene().CreateGameObject("m"));
    for (GameObject* g : many) g->AddComponent<Marker>();
    Recorder& first = Add("first");
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 200u);

    Recorder& second = Add("second");
    auto found = FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1], &second);

    for (GameObject* g : many) DestroyImmediate(*g);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 0u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
    engine.Step();  // The end of the frame closes the holes.

    std::vector<Recorder*> later;
    for (int i = 0; i < 250; ++i) later.push_back(&Add("later"));
    found = FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 252u);
    EXPECT_EQ(found[0], &first);
    EXPECT_EQ(found[1], &second);
    EXPECT_EQ(found.back(), later.back());
}

// Two engines one after the other never share a kept list, even when the second sits where the
// first one was.
TEST(FindObjectsAcrossEngines, ANewEngineFindsOnlyItsOwnComponents) {
    for (int round = 0; round < 2; ++round) {
        auto engine = std::make_unique<Engine>(testing::QuietConfig());
        auto& scene = engine->scenes().activeScene();
        for (int i = 0; i <= round; ++i) scene.CreateGameObject("m").AddComponent<Marker>();
        EXPECT_EQ(FindObjectsOfType<Marker>().size(), static_cast<std::size_t>(round + 1));
    }
}

}  // namespace
}  // namespace engine
