/*
 * Frame times go into a ring that overwrites its oldest entry, and quantiles are picked from a
 * copy, which leaves the ring's order alone.
 */
#include "engine/util/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least one slot, or the modulo in Add would divide by zero.
FrameTimes::FrameTimes(std::size_t window) : ring_(std::max<std::size_t>(window, 1), 0.0) {}

void FrameTimes::Add(double ms) {
    ring_[next_] = ms;
    next_ = (next_ + 1) % ring_.size();
    filled_ = std::min(filled_ + 1, ring_.size());
}

void FrameTimes::Clear() {
    next_ = 0;
    filled_ = 0;
}

double FrameTimes::Quantile(double q) const {
    if (filled_ == 0) return 0.0;
    sorted_.assign(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(filled_));
    // Nearest rank: the median of 5 times has rank ceil(2.5) = 3, index 2; q = 0 takes the
    // smallest.
    const auto rank =
        static_cast<std::size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(filled_)));
    const std::size_t at = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(at), sorted_.end());
    return sorted_[at];
}

}  // namespace engine
