#include "audio/SoundController.h"

namespace snowbridge {

void SoundController::ChangeSound() {}
void SoundController::ChangeMusic() {}
void SoundController::ChangeVibration() {}
void SoundController::ReloadSound(float) {}
void SoundController::ReloadMusic(float) {}
void SoundController::PlayBg(const engine::AudioClipPtr&, float, bool) {}
void SoundController::PlayBackgroundSound(const engine::AudioClipPtr&, float, bool) {}
void SoundController::PlayBackgroundSound(const SoundInfor*, bool) {}
void SoundController::StopBackgroundSound() {}
void SoundController::ResumeBackgroundSound() {}
void SoundController::PlaySoundOneShot(const engine::AudioClipPtr&, float) {}
void SoundController::PlaySoundOneShot(const SoundInfor&) {}
void SoundController::PlaySoundLoop(const engine::AudioClipPtr&, float) {}
engine::Ref<engine::AudioSource> SoundController::PlaySoundLoop(const SoundInfor&) { return {}; }
void SoundController::StopSound() {}
void SoundController::StopAll() {}
void SoundController::Sound_Hit() {}
void SoundController::Sound_MoveBridge() {}
void SoundController::Awake() {}
void SoundController::Start() {}
void SoundController::OnDestroy() {}
engine::Sequence SoundController::ie_Hyu() { co_return; }
void SoundController::Store(const char*, bool) {}

}  // namespace snowbridge
