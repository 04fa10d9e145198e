#pragma once
// VibrationsManager: makes the phone give its short default vibration while the vibration switch of
// the sound controller is on. The first one made stays for the whole run; a later one removes its
// object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class VibrationsManager : public engine::Component {
  public:
    static inline engine::Ref<VibrationsManager> instance;

    // Nothing without a sound controller, or with its vibration switch off.
    void TriggerLightImpact();

  protected:
    void Awake() override;
};

}  // namespace snowbridge
