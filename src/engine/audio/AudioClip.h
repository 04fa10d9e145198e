#pragma once
// AudioClip: a sound held in memory as mono float samples at 44.1 kHz, shared by every source that
// plays it. Samples are meant to lie in [-1, 1]; the mixer clips anything beyond.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    int frequency() const { return kSampleRate; }
    // Seconds.
    double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }

  private:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
