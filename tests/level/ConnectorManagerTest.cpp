#include <gtest/gtest.h>

#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "support/EngineFixture.h"

namespace snowbridge {
namespace {

// A stage whose list is one short: lane 2 has no bridge, so the bridge of racer 3 sits at index 2 and
// the list holds exactly three entries (no spare room behind the last). Racer 3's bridge must read as
// missing rather than as the entry one past the end; a guard loosened by one reads that entry.
class ShortListTest : public engine::testing::EngineTest {
  protected:
    ShortListTest() {
        ConnectorRegister stage;
        for (int id : {0, 1, 3}) {
            Bridge& b = scene().CreateGameObject("Bridge" + std::to_string(id)).AddComponent<Bridge>();
            b.idCharacter = id;
            stage.listConnector.emplace_back(b);
        }
        stage.listConnector.shrink_to_fit();
        manager = &scene().CreateGameObject("Connectors").AddComponent<ConnectorManager>();
        manager->connectorStage.push_back(std::move(stage));
    }

    const Bridge* At(std::size_t i) const { return manager->connectorStage[0].listConnector[i].get(); }

    ConnectorManager* manager = nullptr;
};

TEST_F(ShortListTest, TheRacerPastTheListsEndHasNoBridge) {
    const struct {
        int stage, id;
        const Bridge* expected;
    } cases[] = {
        {0, 0, At(0)},                      // racer ids and places agree up to the gap
        {0, 1, At(1)},    {0, 2, nullptr},  // no bridge carries racer 2
        {0, 3, nullptr},                    // racer 3's bridge is there, but its place is one past the end
        {0, -1, nullptr}, {1, 0, nullptr},  // one stage past the last
        {-1, 0, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetConnector(c.stage, c.id), c.expected)
            << "stage " << c.stage << ", racer " << c.id;
}

}  // namespace
}  // namespace snowbridge
