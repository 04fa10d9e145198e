/*
 * Draws up a course layout and spawns it. AutoGenMap fills mapRegister at random and passes on to
 * GenMap, which clears the old course and walks the list in order. _lastPosition is the shared
 * cursor: an ordinary island moves it to its posEnd, a set of bridges to the last racer's endPos,
 * and the next piece is placed there. Snow-fed sets are also recorded in the ConnectorManager,
 * ride kinds are not.
 */
#include "level/MapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"

namespace snowbridge {

void MapManager::AutoGenMap() {
    randomPos = engine::Random::Range(1, 3);
    mapRegister.clear();
    // Range leaves out its upper end, so a course has 5 to 7 ordinary islands.
    const int count = engine::Random::Range(5, 8);
    for (int n = 0; n < count; ++n) {
        mapRegister.push_back({MapElementType::Island, BridgeType::Normal});
        // Gives 0 to 5, Normal to Elevator; Ray and the later kinds appear only in layouts filled
        // in elsewhere.
        int a = engine::Random::Range(0, 6);
        if (a == static_cast<int>(BridgeType::Elevator) || a == static_cast<int>(BridgeType::Ice_Bridge)) {
            // A ride bridge always comes right after a snow-fed one.
            int b = engine::Random::Range(0, 6);
            // A ride kind drawn here is swapped for a snow-fed one. With a = 5 and b = 3, the
            // island is followed by Normal_Stair and then Elevator.
            if (b == static_cast<int>(BridgeType::Ice_Bridge)) b = static_cast<int>(BridgeType::Normal_Stair);
            if (b == static_cast<int>(BridgeType::Elevator)) b = static_cast<int>(BridgeType::Lava);
            mapRegister.push_back({MapElementType::Bridge, static_cast<BridgeType>(b)});
        }
        mapRegister.push_back({MapElementType::Bridge, static_cast<BridgeType>(a)});
    }
    mapRegister.push_back({MapElementType::EndGame, BridgeType::Normal});
    GenMap();
}

void MapManager::GenMap() {
    // Must be settled before the first bridge is spawned, because LaneX reads it for each one.
    randomPos = engine::Random::Range(1, 3);
    ClearMap();
    for (std::size_t i = 0; i < mapRegister.size(); ++i) {
        const MapInfo& entry = mapRegister[i];
        switch (entry.typeElement) {
            case MapElementType::Bridge:
                // _step already counts the island just spawned, so the bridges leaving step_0 get
                // stepNext 1, the number of the island they lead to.
                SpawnBridge(entry.typeBridge, _step);
                break;
            case MapElementType::Island: {
                // A layout never ends on an ordinary island; if one does, that island gets no booster.
                const bool shown = i + 1 < mapRegister.size() && CheckShowBooster(mapRegister[i + 1]);
                SpawnIsland(false, shown);
                break;
            }
            default:
                SpawnIsland(true, false);
                break;
        }
    }
}

void MapManager::ClearMap() {
    if (ConnectorManager* cm = connectorManager.get()) cm->connectorStage.clear();
    listIsland.clear();
    std::vector<engine::Ref<engine::GameObject>> children;
    // Gathered first, so that destroying the children does not disturb the list being walked.
    for (engine::Transform* c : transform().children()) children.emplace_back(c->gameObject());
    for (auto& c : children)
        if (c) engine::DestroyImmediate(*c);
    _lastPosition = {0.f, 0.f, -4.5f};
}

void MapManager::SpawnIsland(bool isEndGame, bool isShowBooster) {
    engine::TemplatePtr tpl;
    if (isEndGame) {
        tpl = objEndgame;
    } else if (!objIsland.empty()) {
        tpl =
            objIsland[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objIsland.size())))];
    }
    if (!tpl) {
        engine::Debug::LogError(std::string("MapManager: no template for ") +
                                (isEndGame ? "the end island" : "islands"));
        return;
    }
    engine::GameObject& island = engine::Instantiate(*tpl, &transform());
    island.setName("step_" + std::to_string(_step));
    _step += 1;
    // After a set of bridges the cursor holds the last lane's x; the island goes back to the
    // centre line.
    _lastPosition.x = 0.f;
    island.transform().setPosition({0.f, _lastPosition.y, _lastPosition.z});
    IsLandManager* manager = island.GetComponent<IsLandManager>();
    if (!isEndGame && manager && manager->posEnd) _lastPosition = manager->posEnd->transform().position();
    // Added even when null, so that list indexes keep matching the islands spawned.
    listIsland.emplace_back(manager);
    if (!isEndGame && manager) manager->ShowBooster(isShowBooster);
}

void MapManager::SpawnBridge(BridgeType type, int step) {
    ConnectorRegister stage;
    const bool ride = IsRideKind(type);
    const engine::TemplatePtr tpl = bridgeData ? bridgeData->GetBridge(type) : nullptr;
    for (int i = 0; i < numPlayer && tpl; ++i) {
        engine::GameObject& obj = engine::Instantiate(*tpl, &transform());
        obj.setName("Bridge_" + std::to_string(_step) + "_Player_" + std::to_string(i));
        obj.transform().setPosition({LaneX(i), _lastPosition.y, _lastPosition.z});
        Bridge* bridge = obj.GetComponent<Bridge>();
        if (!bridge) {
            engine::Debug::LogError(std::string("MapManager: bridge template of kind ") +
                                    BridgeTypeName(type) + " has no Bridge component");
            continue;
        }
        const engine::MaterialPtr mat =
            i < static_cast<int>(listMaterial.size()) ? listMaterial[static_cast<std::size_t>(i)] : nullptr;
        if (ride) {
            bridge->SetupColor(mat, i);
        } else {
            // Filled in order of i, which gives the racer-id order GetConnector indexes by.
            stage.listConnector.emplace_back(bridge);
            bridge->SetupColor(mat, -1);
        }
        bridge->stepNext = step;
        bridge->idCharacter = i;
        // Only the last racer moves the cursor; moving it sooner would start the remaining lanes
        // at the far end of this set.
        if (i == numPlayer - 1 && bridge->endPos) _lastPosition = bridge->endPos->transform().position();
        if (!ride && i == 0) SpawnArrow(obj.transform());
    }
    // A snow-fed set takes a stage even when its template is missing and the list is empty.
    // AutoGenMap gives each ordinary island exactly one such set, so stage k stays the one leaving
    // island k.
    if (!ride)
        if (ConnectorManager* cm = connectorManager.get()) cm->connectorStage.push_back(std::move(stage));
}

void MapManager::SpawnArrow(engine::Transform& bridge) {
    if (!objArrow) return;
    engine::GameObject& arrow = engine::Instantiate(*objArrow, &bridge);
    arrow.transform().setPosition(bridge.position() + engine::Vec3(0.f, 0.1f, -1.5f));
}

// With randomPos 2 the player runs on lane 2 and racer 2 on lane 0, while 1 and 3 keep their own.
int MapManager::LaneOf(int id) const {
    if (id == 0) return randomPos;
    if (id == randomPos) return 0;
    return id;
}

// Spreads the lanes evenly from -6.75 to 6.75. Four racers stand 4.5 apart, so lane 1 is at -2.25.
// Needs numPlayer of at least 2, as the spacing divides by numPlayer - 1.
float MapManager::LaneX(int id) const {
    return maxSizeX / static_cast<float>(numPlayer - 1) * static_cast<float>(LaneOf(id)) - 6.75f;
}

engine::Vec3 MapManager::GetBridgePos(int id, engine::Vec3 pos) const {
    return {LaneX(id), pos.y, pos.z};
}

// Judges by typeBridge alone and ignores typeElement. Before a ride, the entry passed in is the
// snow-fed bridge that precedes it.
bool MapManager::CheckShowBooster(MapInfo info) const {
    switch (info.typeBridge) {
        case BridgeType::Normal:
        case BridgeType::Normal_Stair:
        case BridgeType::Ice_Auto:
        case BridgeType::Normal_x2:
        case BridgeType::Ice_Auto_x2:
            return true;
        default:
            return false;
    }
}

// Bridges already placed stay where they are, though LaneX answers differently from here on.
void MapManager::RandomIndx() {
    randomPos = engine::Random::Range(1, 3);
}

}  // namespace snowbridge
