#pragma once
// VibrationsManager: makes the phone give a short vibration while the vibration switch is on. The
// first one made stays for the whole run; a later one removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace snowbridge {

class VibrationsManager : public engine::Component {
public:
    static inline engine::Ref<VibrationsManager> instance;

    void TriggerLightImpact();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool hapticsReady_ = false;
};

}  // namespace snowbridge
