#pragma once
// MapManager: turns a layout list into the course: islands in a row along +z, one lane of bridges per
// racer between them, the per-stage bridge registry, the player's arrow and the islands' boosters.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/CourseMaker.h"
#include "level/BridgeData.h"
#include "level/MapInfo.h"

namespace snowbridge {

class ConnectorManager;
class IsLandManager;

class MapManager : public engine::Component, public CourseMaker {
  public:
    static inline engine::Ref<MapManager> ins;
    static constexpr float maxSizeX = 13.5f;

    std::vector<engine::Ref<IsLandManager>> listIsland;
    std::vector<engine::TemplatePtr> objIsland;
    std::shared_ptr<const BridgeData> bridgeData;
    engine::TemplatePtr objEndgame;
    int numPlayer = 4;
    std::vector<engine::MaterialPtr> listMaterial;
    engine::Ref<ConnectorManager> connectorManager;
    engine::TemplatePtr objArrow;
    std::vector<MapInfo> mapRegister;
    engine::Vec3 _lastPosition{0.f, 0.f, -4.5f};
    int _step = 0;
    int randomPos = 1;

    void AutoGenMap() override;
    void GenMap() override;
    void ClearMap();
    void SpawnIsland(bool isEndGame, bool isShowBooster);
    void SpawnBridge(BridgeType type, int step);
    void SpawnArrow(engine::Transform& bridge);
    // Lane position of racer `id` at `pos`: x by the lane rule, y and z kept.
    engine::Vec3 GetBridgePos(int id, engine::Vec3 pos) const;
    bool CheckShowBooster(MapInfo info) const;
    void RandomIndx();

    // The lane a racer runs on: the player and racer randomPos swap lanes.
    int LaneOf(int id) const;
    float LaneX(int id) const;

  protected:
    void Awake() override {
        ins = engine::Ref<MapManager>(this);
        CourseMaker::current = ins;
    }
};

}  // namespace snowbridge
