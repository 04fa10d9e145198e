/*
 * Builds up to two box walls, as children of the island, that narrow toward the player's lane.
 * Start finds this island's index in the map's list, asks the connectors for racer 0's bridge at
 * that index and gives Build its x. Without such a bridge no wall is built.
 */
#include "level/LaneGuides.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "level/IsLandManager.h"
#include "level/MapManager.h"

namespace snowbridge {

namespace {
// Room between a wall's end and the lane's edge, so a racer of 0.6 across enters the lane whole.
constexpr float kMouthMargin = 0.35f;
constexpr float kDegrees = 57.29578f;
}  // namespace

void LaneGuides::Start() {
    const MapManager* map = MapManager::ins.get();
    const ConnectorManager* connectors = ConnectorManager::ins.get();
    if (!map || !connectors) return;
    const IsLandManager* island = GetComponent<IsLandManager>();
    for (std::size_t k = 0; k < map->listIsland.size(); ++k) {
        if (map->listIsland[k].get() != island) continue;
        // The difference of positions is an island-space x only while the island is neither
        // rotated nor scaled.
        if (const Bridge* bridge = connectors->GetConnector(static_cast<int>(k), 0))
            Build(bridge->transform().position().x - transform().position().x);
        return;
    }
}

void LaneGuides::Build(float laneX) {
    const float mouth = laneWidth * 0.5f - kMouthMargin;
    const float slope = std::tan(angle / kDegrees);
    // From the island's side (x = side) to the lane's edge at the island's end (x = edge).
    auto wall = [&](const char* name, float side, float edge) {
        // With the default sizes and laneX -2.25, the left wall runs from x -10 to -3.5: dx is
        // 6.5, dz about 4.55, so it starts at z 11.45 and ends at 16.
        const float dx = edge - side;
        const float dz = std::abs(dx) * slope;
        const engine::Vec3 from{side, 0.f, length - dz};
        const engine::Vec3 to{edge, 0.f, length};
        engine::GameObject& g = gameObject().scene().CreateGameObject(name, &transform());
        g.transform().setLocalPosition((from + to) * 0.5f + engine::Vec3{0.f, height * 0.5f, 0.f});
        g.transform().setLocalRotation(engine::math::Euler({0.f, std::atan2(dx, dz) * kDegrees, 0.f}));
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = {thickness, height, std::hypot(dx, dz) + thickness};
    };
    // A side whose gap is already closed by the lane's mouth gets no wall.
    if (laneX - mouth > -width * 0.5f) wall("GuideLeft", -width * 0.5f, laneX - mouth);
    if (laneX + mouth < width * 0.5f) wall("GuideRight", width * 0.5f, laneX + mouth);
}

}  // namespace snowbridge
