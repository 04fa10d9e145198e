/*
 * Keeps a history of starts with counts, which only Clear empties, and a map of live voices by id,
 * which stopping and pruning shrink. Nothing reports that a voice has ended, so that is worked out
 * from the real time since its start and the length of its clip. Pauses are taken out of that sum
 * by moving the start time forward on resuming.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Without an engine the time stays at 0, so a started voice of any length above 0 counts as
// sounding until it is stopped.
double Now() {
    return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime : 0.0;
}
std::int64_t Frame() {
    return Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
}
}  // namespace

void AudioRecorder::Start(const AudioVoice& voice) {
    const std::string name = voice.clip ? voice.clip->name() : std::string();
    played_.push_back({name, voice.volume, voice.loop, voice.muted, voice.oneShot, voice.source, Frame()});
    ++counts_[name];
    const double now = Now();
    // Only a start prunes, which is enough to keep finished voices from piling up. In between they
    // linger in the map, so the queries test the time themselves.
    Prune(now);
    live_[voice.id] =
        Live{name, voice.clip ? voice.clip->length() : 0.0, voice.loop, false, voice.volume, voice.muted, now,
             0.0};
}

void AudioRecorder::SetVolume(std::uint64_t voice, float volume, bool muted) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.volume = volume;
    it->second.muted = muted;
}

void AudioRecorder::SetPaused(std::uint64_t voice, bool paused) {
    auto it = live_.find(voice);
    // A repeated pause must not get through: it would move `pausedAt` and count the silent time
    // before it as played.
    if (it == live_.end() || it->second.paused == paused) return;
    Live& v = it->second;
    const double now = Now();
    // Started at 10, paused at 12 and resumed at 15, a voice gets start time 13, so 2 seconds of
    // it count as played.
    if (paused)
        v.pausedAt = now;
    else
        v.startedAt += now - v.pausedAt;
    v.paused = paused;
}

void AudioRecorder::Stop(std::uint64_t voice) {
    live_.erase(voice);
}

int AudioRecorder::Count(std::string_view clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

bool AudioRecorder::Sounds(const Live& v, double now) const {
    return !v.paused && (v.loop || now - v.startedAt < v.length);
}

int AudioRecorder::Sounding(std::string_view clip) const {
    const double now = Now();
    int n = 0;
    for (const auto& [id, v] : live_) n += v.clip == clip && Sounds(v, now) ? 1 : 0;
    return n;
}

// When no voice sounds, `volume` and `muted` keep the values the caller put in.
bool AudioRecorder::Level(std::string_view clip, float& volume, bool& muted) const {
    const double now = Now();
    // Ids grow with every start, so the last match is the newest voice.
    bool found = false;
    for (const auto& [id, v] : live_) {
        if (v.clip != clip || !Sounds(v, now)) continue;
        volume = v.volume;
        muted = v.muted;
        found = true;
    }
    return found;
}

void AudioRecorder::Clear() {
    played_.clear();
    counts_.clear();
    live_.clear();
}

void AudioRecorder::Prune(double now) {
    // Paused voices are kept: they may go on later.
    std::erase_if(live_, [&](const auto& kv) {
        // The exact opposite of the time test in Sounds: at precisely its length a voice is silent
        // and may go.
        return !kv.second.paused && !kv.second.loop && now - kv.second.startedAt >= kv.second.length;
    });
}

}  // namespace engine
