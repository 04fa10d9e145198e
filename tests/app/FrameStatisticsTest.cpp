/*
 * Feeds frame times in seconds to the statistics and looks for the finished lines, in
 * milliseconds, in the report. Searching for single lines leaves the rest of the report free to
 * change. The expected figures show that a percentile is one of the recorded times, not a value
 * between two of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FrameStatistics.h"

namespace snowbridge {
namespace {

TEST(FrameStatisticsTest, FrameTimesGiveMedianPercentilesAndWorst) {
    app::FrameStatistics stats;
    // 1 ms to 100 ms, out of order: the figures come from the sorted times.
    for (int i = 0; i < 100; ++i) stats.Add(((i * 37) % 100 + 1) / 1000.0);
    // 37 and 100 share no factor, so each time from 1 to 100 ms comes up once. They add up to 5.05
    // s, and 100 / 5.05 gives 19.8 frames a second.
    const std::string report = stats.Report();
    EXPECT_NE(report.find("stats: 100 frames in 5.05 s, 19.8 frames a second\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("stats: frame time ms: median 50.00, p95 95.00, p99 99.00, worst 100.00\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("stats: per frame: nothing drawn"), std::string::npos) << report;
}

TEST(FrameStatisticsTest, DrawnFramesGiveMeanAndMostDrawsAndTriangles) {
    app::FrameStatistics stats;
    stats.Add(0.01);
    stats.Add(0.03);
    stats.Drawn(10, 1000);
    stats.Drawn(30, 5000);
    const std::string report = stats.Report();
    // With two frames the median is the lower one, the first of two, and the higher percentiles
    // fall on the second.
    EXPECT_NE(report.find("stats: frame time ms: median 10.00, p95 30.00, p99 30.00, worst 30.00"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(
                  "stats: per frame: draws 20.0 (most 30), triangles 3000 (most 5000), over 2 drawn frames"),
              std::string::npos)
        << report;
}

TEST(FrameStatisticsTest, FramesAfterLoadingAreReportedOnTheirOwnWithTheSlowOnesCounted) {
    app::FrameStatistics stats;
    // A slow loading screen, then play with two frames a player would feel and one just over 20 ms.
    for (double s : {0.3, 0.2, 0.1}) stats.Add(s);
    // The call marks the split: the three frames before it count only towards the whole run.
    stats.LoadingEnded();
    for (int i = 0; i < 97; ++i) stats.Add(0.016);
    stats.Add(0.025);
    stats.Add(0.034);
    stats.Add(0.040);
    // Given in seconds and reported in milliseconds, apart from the frame times.
    stats.FirstFrameAfter(0.0845);
    const std::string report = stats.Report();
    // All 103 frames count here. The 98th in order is 25 ms, which is p95, and the 102nd is 200
    // ms, which is p99.
    EXPECT_NE(report.find("stats: frame time ms: median 16.00, p95 25.00, p99 200.00, worst 300.00\n"),
              std::string::npos)
        << report;
    // Of the 100 frames after loading, the 95th is still 16 ms and the 99th is 34 ms. 34 and 40
    // are over 33 ms, and 25 joins them over 20 ms.
    EXPECT_NE(
        report.find("stats: after loading, 100 frames: median 16.00, p95 16.00, p99 34.00, worst 40.00 ms; "
                    "2 over 33 ms, 3 over 20 ms\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("stats: first frame ended 84.5 ms after the program started\n"), std::string::npos)
        << report;
}

// With no frames there is no time to divide by and no sorted time to pick, so both lines must fall
// back to zero.
TEST(FrameStatisticsTest, ARunWithoutFramesReportsZeroesRatherThanNonsense) {
    const std::string report = app::FrameStatistics().Report();
    EXPECT_NE(report.find("stats: 0 frames in 0.00 s, 0.0 frames a second"), std::string::npos) << report;
    EXPECT_NE(report.find("median 0.00, p95 0.00, p99 0.00, worst 0.00"), std::string::npos) << report;
}

}  // namespace
}  // namespace snowbridge
