#pragma once
// DeveloperOnly: keeps the developer controls it names shown exactly while developer mode is on, also
// when the mode changes while they are on screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class DeveloperOnly : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> targets;

  protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace snowbridge
