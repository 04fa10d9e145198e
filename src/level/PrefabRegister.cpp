/*
 * Copies the prefabs list into a map on each enable and answers lookups from that map, so entries
 * added to the list later are not found until the next enable.
 */
#include "level/PrefabRegister.h"

#include "engine/core/Log.h"

namespace snowbridge {

void PrefabRegister::OnEnable() {
    _dicPrefabs.clear();
    for (const ElementInfo& e : prefabs) {
        // emplace leaves an existing id untouched, so the first template registered for it stays.
        if (!_dicPrefabs.emplace(e.id, e.prefab).second) {
            engine::Debug::LogError("PrefabRegister: duplicate id '" + e.id +
                                    "'; registration stopped there");
            return;
        }
    }
}

engine::TemplatePtr PrefabRegister::GetPrefab(const std::string& id) const {
    auto it = _dicPrefabs.find(id);
    if (it != _dicPrefabs.end()) return it->second;
    engine::Debug::Log(id);
    return nullptr;
}

}  // namespace snowbridge
