#include "racers/SnowAtTip.h"

#include "level/Bridge.h"
#include "level/ConnectorManager.h"
#include "racers/CharacterBase.h"

namespace snowbridge {

namespace {
// A ball at or below this breaks on the next bit of land it pays for.
constexpr float kBrokenBall = 0.4f;
// Land this close to its full length counts as across.
constexpr float kAcross = 0.05f;
}  // namespace

bool OutOfSnowAtBridgeTip(const CharacterBase& racer) {
    if (!racer._isInBridge) return false;
    const ConnectorManager* connectors = ConnectorManager::ins.get();
    if (!connectors) return false;
    const Bridge* bridge = connectors->GetConnector(racer.curStage, racer.idCharacter);
    if (!bridge || IsRideKind(bridge->type) || bridge->maxScale <= 0.f) return false;
    const engine::GameObject* land = bridge->objLand.get();
    if (!land || land->transform().localScale().z >= bridge->maxScale - kAcross) return false;
    const engine::GameObject* snow = racer.objSnow.get();
    return !snow || !snow->activeInHierarchy() || snow->transform().localScale().x <= kBrokenBall;
}

}  // namespace snowbridge
