/*
 * Checks how a course is drawn up and built: which lane a racer gets, where boosters appear, what
 * shape generated layouts have, and what stands in the scene afterwards. The first tests put a
 * bare MapManager into an empty engine and call its rules directly. The others start real levels
 * and compare the built islands, bridges and connector stages with mapRegister, the plan they were
 * made from. Those reach the managers through their ins pointers, so a level has to be started
 * before anything is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Layers.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"
#include "support/GameFixture.h"

namespace snowbridge {
namespace {

using testing::GameTest;

// Lanes lie 4.5 apart around x = 0, at -6.75, -2.25, 2.25 and 6.75. With randomPos 2, racer 0
// takes lane 2 at 2.25 and racer 2 takes lane 0 at -6.75, while racers 1 and 3 keep their own. The
// x passed in, 99, is replaced; y and z come back unchanged.
TEST(MapManagerLanes, PlayerSwapsLanesWithRacerRandomPos) {
    engine::Engine e(engine::testing::QuietConfig());
    MapManager& map = e.scenes().activeScene().CreateGameObject("map").AddComponent<MapManager>();
    map.numPlayer = 4;
    struct Case {
        int randomPos;
        float x[4];  // By racer id.
    };
    const Case cases[] = {
        {2, {2.25f, -2.25f, -6.75f, 6.75f}},
        {1, {-2.25f, -6.75f, 2.25f, 6.75f}},
    };
    for (const Case& c : cases) {
        map.randomPos = c.randomPos;
        for (int id = 0; id < 4; ++id) {
            engine::Vec3 p = map.GetBridgePos(id, {99.f, 1.f, 7.f});
            EXPECT_FLOAT_EQ(p.x, c.x[id]) << "randomPos " << c.randomPos << " racer " << id;
            EXPECT_FLOAT_EQ(p.y, 1.f);
            EXPECT_FLOAT_EQ(p.z, 7.f);
        }
    }
}

TEST(MapManagerBooster, ShownBeforeNormalStairAndAutoIceKindsOnly) {
    engine::Engine e(engine::testing::QuietConfig());
    MapManager& map = e.scenes().activeScene().CreateGameObject("map").AddComponent<MapManager>();
    const std::set<BridgeType> shown = {BridgeType::Normal, BridgeType::Normal_Stair, BridgeType::Ice_Auto,
                                        BridgeType::Normal_x2, BridgeType::Ice_Auto_x2};
    // Goes through all the kinds by number, so a kind outside the set is checked to show no
    // booster, and a newly added one counts as hidden until it is put into the set.
    for (int k = 0; k < kBridgeTypeCount; ++k) {
        const auto kind = static_cast<BridgeType>(k);
        EXPECT_EQ(map.CheckShowBooster({MapElementType::Bridge, kind}), shown.count(kind) == 1)
            << BridgeTypeName(kind);
    }
}

// Generated courses over many seeds keep the shape the racers rely on.
TEST(MapManagerAutoGen, LayoutsHaveTheExpectedShape) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh engine for each seed, so that a layout depends on its seed alone and a failure
        // can be repeated from the traced number.
        engine::Engine e(testing::SeededConfig(seed));
        MapManager& map = e.scenes().activeScene().CreateGameObject("map").AddComponent<MapManager>();
        map.numPlayer = 4;
        map.AutoGenMap();  // No templates: the layout is drawn, nothing is placed.
        const auto& L = map.mapRegister;
        ASSERT_FALSE(L.empty());
        EXPECT_EQ(L.back().typeElement, MapElementType::EndGame);
        int islands = 0;
        // One pass takes an island and the bridges behind it, then jumps to the next island. The
        // bound leaves out the last entry, which was checked above to be the EndGame. For island,
        // Normal, ride, island the pass at 0 moves j from 1 to 3 and counts two bridges.
        for (std::size_t i = 0; i + 1 < L.size();) {
            ASSERT_EQ(L[i].typeElement, MapElementType::Island) << "entry " << i;
            ++islands;
            std::size_t j = i + 1;
            int bridges = 0;
            // Starts as false at each island, so a ride that comes first fails here too and cannot
            // lean on the bridge before the island.
            bool lastWasSnowFed = false;
            while (j < L.size() && L[j].typeElement == MapElementType::Bridge) {
                const BridgeType k = L[j].typeBridge;
                EXPECT_LE(static_cast<int>(k), 5) << "only kinds 0 to 5 are drawn";
                if (IsRideKind(k)) {
                    EXPECT_TRUE(lastWasSnowFed) << "a ride must come right after a snow-fed bridge";
                }
                if (bridges == 0) {
                    EXPECT_FALSE(IsRideKind(k)) << "an island is left by a snow-fed bridge";
                }
                lastWasSnowFed = !IsRideKind(k);
                ++bridges;
                ++j;
            }
            EXPECT_GE(bridges, 1);
            EXPECT_LE(bridges, 2);
            // j is at least i + 1, so the walk moves forward even when an island has no bridge.
            i = j;
        }
        EXPECT_GE(islands, 5);
        EXPECT_LE(islands, 7);
        // Of lanes 0 to 3 the player gets one of the two inner ones, at x = -2.25 or 2.25.
        EXPECT_GE(map.randomPos, 1);
        EXPECT_LE(map.randomPos, 2);
    }
}

// Base for the tests that look at a really built level. Nothing is built until a test calls
// StartLevel.
class BuiltCourseTest : public GameTest {
  protected:
    BuiltCourseTest() : GameTest(7) {}
    // Looked up anew on each call, because a test may start several levels in a row and a kept
    // reference could point at the manager of an earlier one.
    MapManager& map() { return *MapManager::ins; }
    // Returns the bridges among the map's direct children, in child order; children without a
    // Bridge are skipped. The tests rely on that order when they take the first four as the racers
    // of the first bridge entry.
    std::vector<Bridge*> Bridges() {
        std::vector<Bridge*> out;
        for (engine::Transform* c : map().transform().children())
            if (Bridge* b = c->gameObject().GetComponent<Bridge>()) out.push_back(b);
        return out;
    }
};

TEST_F(BuiltCourseTest, IslandsAndBridgesAreNamedAndNumberedInCourseOrder) {
    StartLevel(2);  // Hand-made course 2: island, stair, island, normal + ice slide, island, ...
    const auto& islands = map().listIsland;
    ASSERT_EQ(islands.size(), 5u);
    for (std::size_t i = 0; i < islands.size(); ++i)
        EXPECT_EQ(islands[i]->gameObject().name(), "step_" + std::to_string(i));
    EXPECT_FALSE(islands.back()->listPathEndgame.empty());
    EXPECT_EQ(islands.front()->transform().position(), engine::Vec3(0.f, 0.f, -4.5f));

    std::vector<Bridge*> bridges = Bridges();
    ASSERT_EQ(bridges.size(), 5u * 4u);  // Five bridge entries, four racers each.
    for (int i = 0; i < 4; ++i) {
        // The number in the name is the entry's place in the course, where the first island is 0
        // and the stair behind it 1. The four racers' bridges of an entry follow each other by
        // racer id.
        EXPECT_EQ(bridges[static_cast<std::size_t>(i)]->gameObject().name(),
                  "Bridge_1_Player_" + std::to_string(i));
        EXPECT_EQ(bridges[static_cast<std::size_t>(i)]->stepNext, 1);
        EXPECT_EQ(bridges[static_cast<std::size_t>(i)]->idCharacter, i);
    }
    // Islands sit on x = 0, each starting where the previous element ended.
    for (const auto& island : islands) EXPECT_FLOAT_EQ(island->transform().position().x, 0.f);
    EXPECT_GT(islands[1]->transform().position().z, bridges[0]->transform().position().z);
}

// A stage is counted per snow-fed bridge entry, not per bridge entry. Island, Normal, ride,
// island, Normal makes two stages, so a stage number must not be used as a place in mapRegister.
TEST_F(BuiltCourseTest, StagesListOneEntryPerSnowFedBridgeEntry) {
    for (int level : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        int snowFed = 0;
        for (const MapInfo& e : map().mapRegister)
            if (e.typeElement == MapElementType::Bridge && !IsRideKind(e.typeBridge)) ++snowFed;
        const ConnectorManager& cm = *ConnectorManager::ins;
        EXPECT_EQ(static_cast<int>(cm.connectorStage.size()), snowFed);
        for (const ConnectorRegister& stage : cm.connectorStage) {
            ASSERT_EQ(stage.listConnector.size(), 4u);
            for (int id = 0; id < 4; ++id)
                EXPECT_EQ(stage.listConnector[static_cast<std::size_t>(id)]->idCharacter, id);
        }
        // Ride bridges carry no arrow; the player's snow-fed bridges do, the others not.
        for (Bridge* b : Bridges()) {
            bool arrow = b->transform().Find("Arrow") != nullptr;
            // Racer 0 is the player.
            EXPECT_EQ(arrow, b->idCharacter == 0 && !IsRideKind(b->type)) << b->gameObject().name();
        }
    }
}

TEST_F(BuiltCourseTest, BridgesOfARacerFollowTheLaneRule) {
    StartLevel(6);
    const int rp = map().randomPos;
    for (Bridge* b : Bridges()) {
        // The swap written out again, apart from GetBridgePos: with rp = 1, racer 0 goes to lane 1
        // at 4.5 - 6.75 = -2.25, racer 1 to lane 0 at -6.75, and racers 2 and 3 stay.
        const int lane = b->idCharacter == 0 ? rp : (b->idCharacter == rp ? 0 : b->idCharacter);
        EXPECT_FLOAT_EQ(b->transform().position().x, 4.5f * static_cast<float>(lane) - 6.75f)
            << b->gameObject().name();
    }
}

TEST_F(BuiltCourseTest, BoostersFollowTheKindOfTheNextBridge) {
    StartLevel(1);  // Island, Normal, Island, Ice, Island, Normal_x2, Island, Normal, EndGame.
    const auto& L = map().mapRegister;
    std::size_t island = 0;
    for (std::size_t i = 0; i + 1 < L.size(); ++i) {
        if (L[i].typeElement != MapElementType::Island) continue;
        // listIsland holds islands alone while mapRegister mixes in the bridges, so it has its own
        // index, which moves on island entries.
        IsLandManager& m = *map().listIsland[island++];
        const bool wanted = map().CheckShowBooster(L[i + 1]);
        // An island may have no booster object; it then reports none shown, even if the next
        // bridge asks for one.
        if (m.objBooster) {
            EXPECT_EQ(m.boosterShown(), wanted) << m.gameObject().name();
        } else {
            EXPECT_FALSE(m.boosterShown());
        }
    }
    // ShowBooster on an island without one changes nothing.
    for (const auto& ref : map().listIsland)
        if (!ref->objBooster) {
            ref->ShowBooster(true);
            EXPECT_FALSE(ref->boosterShown());
        }
}

TEST_F(BuiltCourseTest, ComputerRacersLandMovesToDefaultAfterOneSecond) {
    StartLevel(0);
    const int land = engine::Layers::NameToLayer("Land");
    const int def = engine::Layers::NameToLayer("Default");
    ASSERT_GE(land, 0);
    std::vector<Bridge*> bridges = Bridges();
    ASSERT_FALSE(bridges.empty());
    for (Bridge* b : bridges) EXPECT_EQ(b->objLand->layer(), land);  // Not yet.
    // A little more than the second, so that the change has happened whichever frame it falls
    // into.
    engine.RunFor(1.05f);
    for (Bridge* b : bridges) {
        const int expected = b->idCharacter == 0 ? land : def;
        EXPECT_EQ(b->objLand->layer(), expected) << b->gameObject().name();
        // A layer belongs to a single object, so the child under the land has to be moved along
        // with it.
        EXPECT_EQ(b->objLand->transform().GetChild(0).gameObject().layer(), expected);
    }
}

// Both indices are checked at their edges. One past the last stage, one further, a negative stage
// and racer 4 of 0 to 3 all give null, so callers have to test the result before using it.
TEST_F(BuiltCourseTest, GetConnectorAnswersNothingOutOfRange) {
    StartLevel(0);
    const ConnectorManager& cm = *ConnectorManager::ins;
    const int stages = static_cast<int>(cm.connectorStage.size());
    ASSERT_GT(stages, 0);
    EXPECT_NE(cm.GetConnector(0, 0), nullptr);
    EXPECT_EQ(cm.GetConnector(0, 3)->idCharacter, 3);
    EXPECT_EQ(cm.GetConnector(stages, 0), nullptr);
    EXPECT_EQ(cm.GetConnector(stages + 1, 0), nullptr);
    EXPECT_EQ(cm.GetConnector(-1, 0), nullptr);
    EXPECT_EQ(cm.GetConnector(0, 4), nullptr);
}

// A path is the start, n different island points picked at random, and the end. The points are
// compared by exact position, which works because GetPath hands them back unaltered.
TEST_F(BuiltCourseTest, GetPathWindsThroughDistinctIslandPoints) {
    StartLevel(0);
    IsLandManager& island = *map().listIsland.front();
    std::set<std::tuple<float, float, float>> spots;
    for (const auto& p : island.listPos) {
        engine::Vec3 v = p->transform().position();
        spots.insert({v.x, v.y, v.z});
    }
    // Distinctness is judged by place, so enough of the listed points must really lie in different
    // spots.
    ASSERT_GE(spots.size(), 5u);
    const engine::Vec3 start{1, 0, 1}, end{2, 0, 9};
    for (int n : {2, 3}) {
        // The choice is random, so a repeated point could be missed in a single try.
        for (int round = 0; round < 50; ++round) {
            std::vector<engine::Vec3> path = island.GetPath(start, end, n);
            ASSERT_EQ(path.size(), static_cast<std::size_t>(n + 2));
            EXPECT_EQ(path.front(), start);
            EXPECT_EQ(path.back(), end);
            std::set<std::tuple<float, float, float>> middle;
            for (int i = 1; i <= n; ++i) {
                auto key =
                    std::tuple{path[static_cast<std::size_t>(i)].x, path[static_cast<std::size_t>(i)].y,
                               path[static_cast<std::size_t>(i)].z};
                EXPECT_EQ(spots.count(key), 1u);
                middle.insert(key);
            }
            // The set swallows duplicates, so its size reaches n just when all the middle points
            // differ.
            EXPECT_EQ(middle.size(), static_cast<std::size_t>(n));
        }
    }
    // Asking for more distinct points than the island has is refused loudly instead of looping.
    std::vector<engine::Vec3> capped = island.GetPath(start, end, 100);
    // Asked for 100, the path uses as many points as the island lists, plus the two ends.
    EXPECT_EQ(capped.size(), island.listPos.size() + 2);
    EXPECT_TRUE(engine.log().HasError("GetPath"));
}

TEST_F(BuiltCourseTest, WaterIsAlwaysShownOnTheSecondLevel) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        // Seeded before the level starts, so that random choices made while building follow from
        // the seed. One seed alone might show the water by luck.
        engine::Random::InitState(seed);
        StartLevel(1);
        engine::GameObject* water = engine::FindGameObject("SkyTerrain");
        ASSERT_NE(water, nullptr);
        EXPECT_TRUE(water->transform().Find("Water")->gameObject().activeSelf());
        EXPECT_NE(engine.scenes().activeScene().skybox, nullptr);
    }
}

}  // namespace
}  // namespace snowbridge
