#include "engine/audio/AudioSource.h"

namespace engine {
void AudioSource::Play() {}
void AudioSource::Pause() {}
void AudioSource::UnPause() {}
void AudioSource::Stop() {}
void AudioSource::PlayOneShot(const AudioClipPtr&, float) {}
bool AudioSource::isPlaying() const { return false; }
double AudioSource::time() const { return 0.0; }
int AudioSource::oneShotCount() const { return 0; }
void AudioSource::LateUpdate() {}
void AudioSource::OnDisable() {}
}  // namespace engine
