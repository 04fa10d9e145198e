#pragma once
// Bridge: the base of every bridge kind, one per racer lane between two islands.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "level/MapInfo.h"

namespace snowbridge {

class Bridge : public engine::Component {
  public:
    BridgeType type = BridgeType::Normal;
    engine::Ref<engine::GameObject> endPos;
    std::vector<engine::Ref<engine::MeshRenderer>> meshColor;
    float maxEnergy = 0.f;
    int idCharacter = 0;
    float maxScale = 0.f;
    engine::Ref<engine::GameObject> objLand;
    int stepNext = 0;

    // Colours the bridge for its racer.
    virtual void SetupColor(engine::MaterialPtr mat, int id);

  protected:
    // The enable hook. Subclasses that keep the lane check call this first.
    void OnEnable() override;

  private:
    // Computer racers' land goes on the "Default" layer; the player's keeps its template layers. Runs a
    // second after enabling because the course builder sets idCharacter after the instantiation.
    void LaneCheck();
};

}  // namespace snowbridge
