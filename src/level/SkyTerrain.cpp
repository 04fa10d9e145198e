#include "level/SkyTerrain.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"

namespace snowbridge {

void SkyTerrain::OnEnable() {
    if (const GameManager* gm = GameManager::ins.get()) {
        // The second level always has water; after that, one course in five.
        const bool water = gm->level == 1 || engine::Random::Range(0, 100) < 20;
        if (engine::GameObject* w = objWater.get()) w->SetActive(water);
    }
    if (!skybox_material.empty())
        gameObject().scene().skybox = skybox_material[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(skybox_material.size())))];
}

}  // namespace snowbridge
