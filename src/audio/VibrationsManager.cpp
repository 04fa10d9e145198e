/*
 * Passes vibration requests to the device through a single instance that outlives scene changes.
 */
#include "audio/VibrationsManager.h"

#include "audio/SoundController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace snowbridge {

void VibrationsManager::Awake() {
    if (instance) {
        engine::Destroy(gameObject());
        // Leaves before the assignment below, so a duplicate cannot replace the first.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void VibrationsManager::TriggerLightImpact() {
    SoundController* sound = SoundController::ins.get();
    // The switch is read at each call, so a change applies at once.
    if (sound && sound->OnVibration) engine::Engine::Current().device().Vibrate();
}

}  // namespace snowbridge
