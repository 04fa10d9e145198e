#pragma once
// AudioClip: a sound held in memory as mono float samples at 44.1 kHz, shared by every source that
// plays it. Samples are meant to lie in [-1, 1]; the mixer clips anything beyond.
//
// A clip may be made from its length and a way to make its samples: they are made the first time they
// are read (from any thread), so a run that never plays the clip never pays for them.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
        const std::size_t count = samples.size();
        return std::shared_ptr<const AudioClip>(
            new AudioClip(std::move(name), count, std::move(samples), {}));
    }
    // `make` must give `count` samples; what it gives beyond is cut and what it lacks is silence.
    static std::shared_ptr<const AudioClip> Make(std::string name, std::size_t count,
                                                 std::function<std::vector<float>()> make) {
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), count, {}, std::move(make)));
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        std::call_once(made_, [this] {
            if (!make_) return;
            samples_ = make_();
            samples_.resize(count_);
            make_ = nullptr;
        });
        return samples_;
    }
    std::size_t sampleCount() const { return count_; }
    int frequency() const { return kSampleRate; }
    // Seconds.
    double length() const { return static_cast<double>(count_) / kSampleRate; }

  private:
    AudioClip(std::string name, std::size_t count, std::vector<float> samples,
              std::function<std::vector<float>()> make)
        : name_(std::move(name)), count_(count), samples_(std::move(samples)), make_(std::move(make)) {}
    std::string name_;
    std::size_t count_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
