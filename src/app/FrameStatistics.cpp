/*
 * Collects frame times and draw counts during a run and turns them into text at the end. Begin
 * sets the first time mark, and each FrameEnded stores the time since the last mark and moves it.
 * Frame times stay in the order played, because the end of loading is kept as an index into them.
 * Draw totals have their own frame count, since not every frame is drawn.
 */
#include "app/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snowbridge::app {

namespace {

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    // For ten values, the 95th percentile has rank ceil(9.5) = 10, which is index 9, and the
    // median has rank 5, index 4. The clamp keeps the rank at 1 or more, so subtracting 1 cannot
    // wrap around.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

}  // namespace

double SecondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}

void FrameStatistics::Begin() {
    // Has to run before the first FrameEnded; otherwise that frame would be measured from the
    // clock's epoch.
    last_ = std::chrono::steady_clock::now();
}

void FrameStatistics::FrameEnded() {
    const auto now = std::chrono::steady_clock::now();
    Add(std::chrono::duration<double>(now - last_).count());
    // Reuses the reading taken above, so consecutive frame times join without a gap.
    last_ = now;
}

void FrameStatistics::Drawn(int draws, std::int64_t triangles) {
    ++drawnFrames_;
    draws_ += draws;
    triangles_ += triangles;
    mostDraws_ = std::max(mostDraws_, draws);
    mostTriangles_ = std::max(mostTriangles_, triangles);
}

std::string FrameStatistics::Report() const {
    // Sorts a copy, because the split after loading below relies on the original order.
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double s : frames_) total += s;
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line, "stats: %zu frames in %.2f s, %.1f frames a second\n", frames_.size(),
                  total, total > 0 ? static_cast<double>(frames_.size()) / total : 0.0);
    out += line;
    std::snprintf(line, sizeof line, "stats: frame time ms: median %.2f, p95 %.2f, p99 %.2f, worst %.2f\n",
                  1000 * Percentile(sorted, 50), 1000 * Percentile(sorted, 95), 1000 * Percentile(sorted, 99),
                  sorted.empty() ? 0.0 : 1000 * sorted.back());
    out += line;
    if (loadingFrames_) {
        // The stored count is also the index of the first later frame: after 120 loading frames,
        // play starts at frames_[120]. If no frame followed, the range is empty and its figures
        // are zero.
        std::vector<double> play(frames_.begin() + static_cast<std::ptrdiff_t>(*loadingFrames_),
                                 frames_.end());
        std::sort(play.begin(), play.end());
        // upper_bound finds the first time strictly above the limit, so a frame of exactly 0.033 s
        // is not counted. Times of 0.016, 0.021 and 0.040 give one over 33 ms and two over 20 ms;
        // the slowest is in both counts.
        const auto over33 = play.end() - std::upper_bound(play.begin(), play.end(), 0.033);
        const auto over20 = play.end() - std::upper_bound(play.begin(), play.end(), 0.020);
        std::snprintf(line, sizeof line,
                      "stats: after loading, %zu frames: median %.2f, p95 %.2f, p99 %.2f, worst %.2f ms; "
                      "%lld over 33 ms, %lld over 20 ms\n",
                      play.size(), 1000 * Percentile(play, 50), 1000 * Percentile(play, 95),
                      1000 * Percentile(play, 99), play.empty() ? 0.0 : 1000 * play.back(),
                      static_cast<long long>(over33), static_cast<long long>(over20));
        out += line;
    }
    if (firstFrame_) {
        std::snprintf(line, sizeof line, "stats: first frame ended %.1f ms after the program started\n",
                      1000 * *firstFrame_);
        out += line;
    }
    // Also keeps the means below from dividing by zero.
    if (drawnFrames_ == 0) {
        out += "stats: per frame: nothing drawn (no window)\n";
    } else {
        const auto n = static_cast<double>(drawnFrames_);
        std::snprintf(
            line, sizeof line,
            "stats: per frame: draws %.1f (most %d), triangles %.0f (most %lld), over %lld drawn frames\n",
            static_cast<double>(draws_) / n, mostDraws_, static_cast<double>(triangles_) / n,
            static_cast<long long>(mostTriangles_), static_cast<long long>(drawnFrames_));
        out += line;
    }
    return out;
}

}  // namespace snowbridge::app
