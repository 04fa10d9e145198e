#pragma once
// FrameTimes: the durations of the most recent frames, in milliseconds, and their order statistics.
// Keeps a fixed window (the oldest frame drops out once it is full), so it costs the same however
// long the game runs.
#include <cstddef>
#include <vector>

namespace engine {

class FrameTimes {
  public:
    explicit FrameTimes(std::size_t window = 120);

    void Add(double ms);
    void Clear();
    std::size_t count() const { return filled_; }
    // The time that fraction `q` (0 to 1) of the kept frames took at most; 0 with none kept.
    double Quantile(double q) const;
    double median() const { return Quantile(0.5); }

  private:
    std::vector<double> ring_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    mutable std::vector<double> sorted_;
};

}  // namespace engine
