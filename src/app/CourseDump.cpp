/*
 * Reads the map and connector singletons and copies what they hold into JSON, changing nothing in
 * the scene. A missing manager is no error: its arrays stay empty, and randomPos is 0 without a
 * map. The ordered JSON type keeps keys in insertion order, so two dumps can be compared as text.
 */
#include "app/CourseDump.h"

#include <cmath>

#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"

namespace snowbridge::app {

namespace {

double Round3(float v) {
    // Widening to double before rounding keeps float noise out of the text: 1.23456 is written as
    // 1.235. A small negative such as -0.0004 rounds to -0.0, which compares equal to 0.0 and is
    // replaced by it.
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // No "-0".
}

nlohmann::ordered_json Position(engine::Vec3 p) {
    return nlohmann::ordered_json::array({Round3(p.x), Round3(p.y), Round3(p.z)});
}

bool HasArrow(const engine::GameObject& bridge) {
    // Looks at direct children only; an arrow nested deeper is not found.
    for (const engine::Transform* c : bridge.transform().children())
        if (c->gameObject().name() == "Arrow") return true;
    return false;
}

}  // namespace

nlohmann::ordered_json DumpCourse(int level) {
    nlohmann::ordered_json out;
    const MapManager* map = MapManager::ins.get();
    out["level"] = level;
    out["randomPos"] = map ? map->randomPos : 0;
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
    nlohmann::ordered_json islands = nlohmann::ordered_json::array();
    nlohmann::ordered_json bridges = nlohmann::ordered_json::array();
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    if (map) {
        for (const MapInfo& e : map->mapRegister)
            layout.push_back(
                {{"element", MapElementTypeName(e.typeElement)}, {"bridge", BridgeTypeName(e.typeBridge)}});
        for (const auto& ref : map->listIsland) {
            // Empty references are skipped, so a position in this array can differ from the index
            // in listIsland.
            const IsLandManager* island = ref.get();
            if (!island) continue;
            islands.push_back({{"name", island->gameObject().name()},
                               {"position", Position(island->transform().position())},
                               {"endIsland", !island->listPathEndgame.empty()},
                               {"booster", island->boosterShown()}});
        }
        // Bridges come from the map's direct children, in child order; children without a Bridge
        // component are passed over.
        for (const engine::Transform* child : map->transform().children()) {
            const Bridge* b = child->gameObject().GetComponent<Bridge>();
            if (!b) continue;
            bridges.push_back({{"name", b->gameObject().name()},
                               {"kind", BridgeTypeName(b->type)},
                               {"kindValue", static_cast<int>(b->type)},
                               {"position", Position(b->transform().position())},
                               {"stepNext", b->stepNext},
                               {"idCharacter", b->idCharacter},
                               {"arrow", HasArrow(b->gameObject())}});
        }
    }
    if (const ConnectorManager* cm = ConnectorManager::ins.get())
        for (const ConnectorRegister& stage : cm->connectorStage) {
            // A stage whose references are all empty still adds an empty array, so positions in
            // "stages" match those in connectorStage.
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (const auto& ref : stage.listConnector)
                if (const Bridge* b = ref.get()) names.push_back(b->gameObject().name());
            stages.push_back(names);
        }
    out["layout"] = layout;
    out["islands"] = islands;
    out["bridges"] = bridges;
    out["stages"] = stages;
    return out;
}

}  // namespace snowbridge::app
