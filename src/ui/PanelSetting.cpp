#include "ui/PanelSetting.h"

#include "audio/SoundController.h"
#include "ui/popups/PopupAbout.h"
#include "ui/popups/PopupConfirmReset.h"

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

void PanelSetting::OnClickReset() { PopupSystem::PopupConfirmReset::Open(); }

void PanelSetting::OnClickAbout() { PopupSystem::PopupAbout::Open(); }

void PanelSetting::OnClose() { gameObject().SetActive(false); }

}  // namespace snowbridge
