#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace snowbridge {

// Keeps its object alive across scene loads.
class DontDestroy : public engine::Component {
  public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace snowbridge
