// The frame trace: every moment between one frame's wait and the next goes to exactly one phase, so the
// phases of a slow frame add up to what it cost.
#include <gtest/gtest.h>

#include <string>

#include "app/WindowRunTrace.h"

namespace snowbridge {
namespace {

using Phase = app::WindowRunTrace::Phase;

TEST(WindowRunTraceTest, LapsFillTheirPhasesAndAFrameEndsWhereTheNextWaitBegins) {
    app::WindowRunTrace trace("unused.csv");
    trace.Lap(Phase::Step, 0.5);  // Before any frame: nowhere to go.
    trace.BeginFrame(1.000);
    trace.Lap(Phase::Wait, 1.004);
    trace.Lap(Phase::Step, 1.005);
    trace.Lap(Phase::Submit, 1.012);
    trace.Lap(Phase::Submit, 1.013);  // A phase met twice adds up.
    trace.Lap(Phase::Swap, 1.015);
    trace.Note("race", 0.75f);
    trace.BeginFrame(1.020);  // The rest of the frame: its end.
    trace.Lap(Phase::Wait, 1.021);
    trace.BeginFrame(1.050);

    ASSERT_EQ(trace.rows().size(), 2u);
    const app::WindowRunTrace::Row& first = trace.rows()[0];
    EXPECT_EQ(first.frame, 0);
    EXPECT_EQ(first.screen, "race");
    EXPECT_FLOAT_EQ(first.renderScale, 0.75f);
    EXPECT_NEAR(first.seconds[static_cast<int>(Phase::Wait)], 0.004, 1e-9);
    EXPECT_NEAR(first.seconds[static_cast<int>(Phase::Step)], 0.001, 1e-9);
    EXPECT_NEAR(first.seconds[static_cast<int>(Phase::Submit)], 0.008, 1e-9);
    EXPECT_NEAR(first.seconds[static_cast<int>(Phase::Swap)], 0.002, 1e-9);
    EXPECT_NEAR(first.seconds[static_cast<int>(Phase::EndOfFrame)], 0.005, 1e-9);
    EXPECT_NEAR(first.total(), 0.020, 1e-9);

    const app::WindowRunTrace::Row& second = trace.rows()[1];
    EXPECT_EQ(second.frame, 1);
    EXPECT_NEAR(second.start, 0.020, 1e-9);
    EXPECT_NEAR(second.total(), 0.030, 1e-9);
    EXPECT_NEAR(second.seconds[static_cast<int>(Phase::EndOfFrame)], 0.029, 1e-9);
}

TEST(WindowRunTraceTest, CsvHasAColumnAPhaseAndARowAFrameInMilliseconds) {
    app::WindowRunTrace trace("unused.csv");
    trace.BeginFrame(2.0);
    trace.Lap(Phase::Finish, 2.0125);
    trace.Note("home", 1.f);
    trace.BeginFrame(2.0165);
    const std::string csv = trace.Csv();
    EXPECT_EQ(csv,
              "frame,start_s,screen,render_scale,total_ms,wait_ms,step_ms,events_ms,ui_ms,submit_ms,"
              "prepare_ms,finish_ms,swap_ms,trace_ms,end_of_frame_ms\n"
              "0,0.0000,home,1,16.500,0.000,0.000,0.000,0.000,0.000,0.000,12.500,0.000,0.000,4.000\n");
}

}  // namespace
}  // namespace snowbridge
