#pragma once
// The sky and water dressing of the game scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace snowbridge {

class SkyTerrain : public engine::Component {
  public:
    std::vector<engine::MaterialPtr> skybox_material;
    engine::Ref<engine::GameObject> objWater;

  protected:
    void OnEnable() override;
};

}  // namespace snowbridge
