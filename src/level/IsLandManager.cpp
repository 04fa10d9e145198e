/*
 * Picks random routes across an island and switches its booster. GetPath draws indices into
 * listPos until it has enough different ones, and the booster methods accept an island that has
 * none.
 */
#include "level/IsLandManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace snowbridge {

std::vector<engine::Vec3> IsLandManager::GetPath(engine::Vec3 startPos, engine::Vec3 endPos,
                                                 int numNode) const {
    std::vector<engine::Vec3> path{startPos};
    const int count = static_cast<int>(listPos.size());
    if (numNode > count) {
        // Distinct points cannot outnumber the island's points; asking for more would never end.
        engine::Debug::LogError("IsLandManager.GetPath: " + std::to_string(numNode) +
                                " points asked of an island with " + std::to_string(count));
        numNode = count;
    }
    std::vector<int> chosen;
    for (int n = 0; n < numNode; ++n) {
        int index = 0;
        // Draws again while the index is taken; numNode is at most count here, so a free one
        // remains. Points differ by index, so two entries placed at the same spot can both be
        // chosen.
        do {
            index = engine::Random::Range(0, count);
        } while (std::find(chosen.begin(), chosen.end(), index) != chosen.end());
        chosen.push_back(index);
        const engine::GameObject* p = listPos[static_cast<std::size_t>(index)].get();
        // A missing point becomes startPos, which keeps the path at numNode + 2 entries.
        path.push_back(p ? p->transform().position() : startPos);
    }
    path.push_back(endPos);
    return path;
}

void IsLandManager::ShowBooster(bool b) {
    if (engine::GameObject* booster = objBooster.get()) booster->SetActive(b);
}

bool IsLandManager::boosterShown() const {
    const engine::GameObject* booster = objBooster.get();
    return booster && booster->activeSelf();
}

}  // namespace snowbridge
