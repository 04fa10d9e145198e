#pragma once
// FrameStatistics: the game's own figures for --stats. Frame times are the real time from the end of
// one frame to the end of the next (what a person sees, the window's wait for the next 1/60 s
// included); draws and triangles are counted only for frames that were drawn.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snowbridge::app {

// Seconds since the program's own start-up began (its static initialisation, once the loader has
// mapped the libraries).
double SecondsSinceProgramStart();

class FrameStatistics {
  public:
    // Starts the clock: the first frame counts from here.
    void Begin();
    // Once a frame, after it ended.
    void FrameEnded();
    // The loading screen has gone: the later frames are also reported on their own, since loading
    // (shader compiles, first uploads) is not what a player feels during play.
    void LoadingEnded() { loadingFrames_ = frames_.size(); }
    bool loadingEnded() const { return loadingFrames_.has_value(); }
    std::size_t frames() const { return frames_.size(); }
    // For a frame the renderer drew.
    void Drawn(int draws, std::int64_t triangles);

    // How long after the program started its first frame ended, in seconds.
    void FirstFrameAfter(double seconds) { firstFrame_ = seconds; }
    // The same figures from given frame times (seconds), for tests and for the report.
    void Add(double frameSeconds) { frames_.push_back(frameSeconds); }
    // Lines that begin "stats:": frames and frames a second, the frame times in milliseconds (median,
    // 95th and 99th percentile, worst), the same for the frames after loading with the counts over
    // 33 ms and over 20 ms, when the first frame ended, the draws and triangles of a drawn frame (mean and
    // most) or that nothing was drawn.
    std::string Report() const;

  private:
    std::chrono::steady_clock::time_point last_{};
    std::vector<double> frames_;
    std::optional<std::size_t> loadingFrames_;
    std::optional<double> firstFrame_;
    std::int64_t drawnFrames_ = 0, draws_ = 0, triangles_ = 0;
    int mostDraws_ = 0;
    std::int64_t mostTriangles_ = 0;
};

}  // namespace snowbridge::app
