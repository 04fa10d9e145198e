#include "level/ConnectorManager.h"

#include "level/Bridge.h"

namespace snowbridge {

Bridge* ConnectorManager::GetConnector(int stage, int id) const {
    if (stage < 0 || stage >= static_cast<int>(connectorStage.size())) return nullptr;
    const auto& list = connectorStage[static_cast<std::size_t>(stage)].listConnector;
    for (const auto& ref : list) {
        const Bridge* b = ref.get();
        if (!b || b->idCharacter != id) continue;
        // The list is in racer-id order, so the racer's bridge sits at its id. A stage whose list is
        // short (a lane without a template) answers nothing rather than reading past the end.
        if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
        return list[static_cast<std::size_t>(id)].get();
    }
    return nullptr;
}

}  // namespace snowbridge
