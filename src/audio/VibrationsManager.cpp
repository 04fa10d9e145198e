#include "audio/VibrationsManager.h"

namespace snowbridge {

void VibrationsManager::TriggerLightImpact() {}
void VibrationsManager::Awake() {}
void VibrationsManager::OnEnable() {}
void VibrationsManager::OnDisable() {}
void VibrationsManager::OnDestroy() {}

}  // namespace snowbridge
