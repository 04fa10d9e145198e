/*
 * Turns each press into a change in SoundController, then repaints all three switches from the
 * controller's flags, so the panel keeps no copy of the state. Opening the panel places the knobs
 * without a slide; a press lets them slide. Reset and About only open their popups.
 */
#include "ui/PanelSetting.h"

#include "audio/SoundController.h"
#include "ui/popups/PopupAbout.h"
#include "ui/popups/PopupConfirmReset.h"

namespace snowbridge {
namespace {

void Paint(const engine::Ref<engine::Image>& image, const engine::Ref<SettingSwitch>& knob, bool on,
           const engine::Vec4& c_On, const engine::Vec4& c_Off, bool slide) {
    if (engine::Image* i = image.get()) i->tint = on ? c_On : c_Off;
    // The knob is optional; without one the tint alone shows the state.
    if (SettingSwitch* s = knob.get()) s->Show(on, slide);
}

}  // namespace

void PanelSetting::OnEnable() {
    Retint(false);
}

void PanelSetting::Retint(bool slide) {
    const SoundController* sound = SoundController::ins.get();
    if (!sound) return;
    Paint(imgSound, swSound, sound->OnSound, c_On, c_Off, slide);
    Paint(imgVibra, swVibra, sound->OnVibration, c_On, c_Off, slide);
    Paint(imgMusic, swMusic, sound->OnMusic, c_On, c_Off, slide);
}

void PanelSetting::OnClickSound() {
    if (SoundController* sound = SoundController::ins.get()) sound->ChangeSound();
    Retint(true);
}

void PanelSetting::OnClickVibra() {
    if (SoundController* sound = SoundController::ins.get()) sound->ChangeVibration();
    Retint(true);
}

void PanelSetting::OnClickMusic() {
    if (SoundController* sound = SoundController::ins.get()) {
        sound->ChangeMusic();
        // Music that was off when it was asked for never reached the channel: resuming it plays
        // nothing, so it starts afresh.
        engine::AudioSource* music = sound->BackgroundSound.get();
        const engine::AudioClipPtr& wanted = SoundController::CurrentBgClip;
        // Tested after ChangeMusic, so OnMusic is already the new state. The clip is started when
        // the channel holds a different one, or holds the wanted one but is silent; a channel
        // already playing the wanted clip is left alone and keeps its place.
        if (sound->OnMusic && music && wanted && (music->clip != wanted || !music->isPlaying()))
            SoundController::PlayBackgroundSound(wanted, 1.f, true);
    }
    Retint(true);
}

void PanelSetting::OnClickReset() {
    PopupSystem::PopupConfirmReset::Open();
}

void PanelSetting::OnClickAbout() {
    PopupSystem::PopupAbout::Open();
}

void PanelSetting::OnClose() {
    gameObject().SetActive(false);
}

}  // namespace snowbridge
