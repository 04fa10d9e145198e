#include "ui/PanelSetting.h"

#include "audio/SoundController.h"

namespace snowbridge {

void PanelSetting::OnEnable() { Retint(); }

void PanelSetting::Retint() {
    const SoundController* sound = SoundController::ins.get();
    if (!sound) return;
    if (engine::Image* i = imgSound.get()) i->tint = sound->OnSound ? c_On : c_Off;
    if (engine::Image* i = imgVibra.get()) i->tint = sound->OnVibration ? c_On : c_Off;
}

void PanelSetting::OnClickSound() {
    if (SoundController* sound = SoundController::ins.get()) sound->ChangeSound();
    Retint();
}

void PanelSetting::OnClickVibra() {
    if (SoundController* sound = SoundController::ins.get()) sound->ChangeVibration();
    Retint();
}

void PanelSetting::OnClose() { gameObject().SetActive(false); }

}  // namespace snowbridge
